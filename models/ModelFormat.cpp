#include "models/ModelFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "files/StrictFigureFile.h"
#include "models/AmfModel.h"
#include "models/ColladaModel.h"
#include "models/FbxModel.h"
#include "models/GltfModel.h"
#include "models/ModelText.h"
#include "models/ObjModel.h"
#include "models/OffModel.h"
#include "models/PlyModel.h"
#include "models/StlModel.h"
#include "models/ThreeDsModel.h"
#include "models/ThreeMfModel.h"
#include "storage/FileSystem.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

std::string_view SkipBlanks(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::size_t i = 0;
    while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i])))
        ++i;
    return bytes.substr(i);
}

std::string_view FirstWord(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return text.substr(0, i);
}

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool IsText(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 4096);
    return head.find('\0') == std::string_view::npos;
}

// The first 4096 bytes of the text after its blanks, where an XML or JSON file names itself.
std::string_view Head(std::string_view bytes) {
    return SkipBlanks(bytes).substr(0, 4096);
}

// A text with a line that starts with an OBJ vertex, face or line statement.
bool HasObjStatements(std::string_view bytes) {
    if (!IsText(bytes))
        return false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view word = FirstWord(SkipBlanks(bytes.substr(start, end - start)));
        if (word == "v" || word == "f" || word == "l")
            return true;
        start = end + 1;
    }
    return false;
}

// Binary: an 80-byte header, the triangle count, 50 bytes for each triangle; text: "solid" and
// its facets.
bool IsStl(std::string_view bytes) {
    if (IsBinaryStl(bytes))
        return true;
    const std::string_view text = SkipBlanks(bytes);
    return FirstWord(text) == "solid" && text.find("facet") != std::string_view::npos;
}

bool IsPly(std::string_view bytes) {
    const std::string_view text = SkipBlanks(bytes);
    return text.starts_with("ply") && text.size() > 3 && (text[3] == '\n' || text[3] == '\r');
}

bool IsOff(std::string_view bytes) {
    return IsOffHeader(bytes);
}

bool IsGltf(std::string_view bytes) {
    return Head(bytes).starts_with("{") && Head(bytes).find("\"asset\"") != std::string_view::npos;
}

// The main chunk 4D4D, whose length is the file's.
bool Is3ds(std::string_view bytes) {
    return bytes.size() >= 6 && bytes.starts_with("\x4D\x4D") &&
           Little32(bytes, 2) <= bytes.size() && Little32(bytes, 2) >= 6;
}

// A <COLLADA> document, or a zip archive of one (.zae) with its manifest or a .dae file in it.
bool IsCollada(std::string_view bytes) {
    if (bytes.starts_with("PK\x03\x04")) {
        return bytes.find("3dmodel.model") == std::string_view::npos &&
               (bytes.find("manifest.xml") != std::string_view::npos ||
                bytes.find(".dae") != std::string_view::npos);
    }
    return Head(bytes).starts_with("<") && Head(bytes).find("<COLLADA") != std::string_view::npos;
}

bool IsFbx(std::string_view bytes) {
    return bytes.starts_with("Kaydara FBX Binary") || SkipBlanks(bytes).starts_with("; FBX");
}

bool IsZip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04");
}

// A zip archive holding its model as 3D/3dmodel.model: the archive names its files in the
// clear, in the local headers and again in the directory at its end.
bool Is3mf(std::string_view bytes) {
    return IsZip(bytes) && bytes.find("3dmodel.model") != std::string_view::npos;
}

// An <amf> document, or a zip archive of one.
bool IsAmf(std::string_view bytes) {
    if (IsZip(bytes))
        return bytes.find(".amf") != std::string_view::npos;
    return Head(bytes).starts_with("<") && Head(bytes).find("<amf") != std::string_view::npos;
}

Model ReadObjModel(std::string_view bytes, const ModelReading&) {
    try {
        return ReadObj(bytes);
    } catch (const ObjError& error) {
        throw ExitError{Concat({"line ", std::to_string(error.line), ": ", error.message})};
    }
}

Model ReadStlModel(std::string_view bytes, const ModelReading&) {
    return ReadStl(bytes);
}

Model ReadPlyModel(std::string_view bytes, const ModelReading&) {
    return ReadPly(bytes);
}

Model ReadOffModel(std::string_view bytes, const ModelReading&) {
    return ReadOff(bytes);
}

Model ReadGltfModel(std::string_view bytes, const ModelReading& reading) {
    return ReadGltf(bytes, reading.file);
}

Model ReadThreeDsModel(std::string_view bytes, const ModelReading&) {
    return ReadThreeDs(bytes);
}

Model ReadFbxModel(std::string_view bytes, const ModelReading& reading) {
    return ReadFbx(WithoutByteOrderMark(bytes), reading.readers.inflate);
}

Model ReadColladaModel(std::string_view bytes, const ModelReading& reading) {
    return ReadCollada(bytes, reading.readers.inflate);
}

Model ReadThreeMfModel(std::string_view bytes, const ModelReading& reading) {
    return ReadThreeMf(bytes, reading.readers.inflate);
}

Model ReadAmfModel(std::string_view bytes, const ModelReading& reading) {
    return ReadAmf(bytes, reading.readers.inflate);
}

constexpr Evidence signature = Evidence::signature;
constexpr Points drawn = Points::drawn;
constexpr UpAxis y = UpAxis::y;
constexpr UpAxis z = UpAxis::z;

// One row for each format: its name, its endings, how its content is known and the test of it,
// its reader, the points its figure keeps and the axis its files have up.
constexpr ModelFormat formats[] = {
    {"OBJ", "obj", Evidence::statements, HasObjStatements, ReadObjModel, Points::asNumbered, y},
    {"STL", "stl", signature, IsStl, ReadStlModel, drawn, z},
    {"PLY", "ply", signature, IsPly, ReadPlyModel, drawn, z},
    {"OFF", "off", signature, IsOff, ReadOffModel, drawn, z},
    {"glTF", "gltf", signature, IsGltf, ReadGltfModel, drawn, y},
    {"GLB", "glb", signature, IsGlb, ReadGltfModel, drawn, y},
    {"3DS", "3ds", signature, Is3ds, ReadThreeDsModel, drawn, z},
    {"COLLADA", "dae zae", signature, IsCollada, ReadColladaModel, drawn, y},
    {"FBX", "fbx", signature, IsFbx, ReadFbxModel, drawn, y},
    {"3MF", "3mf", signature, Is3mf, ReadThreeMfModel, drawn, z},
    {"AMF", "amf", signature, IsAmf, ReadAmfModel, drawn, z},
};

// The ending of the file's name, in lower case ("" when it has none).
std::string Ending(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return AsciiLower(std::string_view(path).substr(dot + 1));
}

bool HasEnding(const ModelFormat& format, std::string_view ending) {
    std::string_view endings = format.endings;
    while (!endings.empty()) {
        const std::size_t blank = std::min(endings.find(' '), endings.size());
        if (endings.substr(0, blank) == ending)
            return true;
        endings.remove_prefix(std::min(blank + 1, endings.size()));
    }
    return false;
}

const ModelFormat* ByContent(std::string_view bytes, Evidence evidence) {
    for (const ModelFormat& format : formats) {
        if (format.evidence == evidence && format.content(bytes))
            return &format;
    }
    return nullptr;
}

}  // namespace

std::span<const ModelFormat> ModelFormats() {
    return formats;
}

std::string ModelFormatNames() {
    std::string names;
    for (const ModelFormat& format : formats)
        names += Concat({names.empty() ? "" : ", ", format.name});
    return names;
}

std::string_view FirstEnding(const ModelFormat& format) {
    return format.endings.substr(0, format.endings.find(' '));
}

Recognised RecogniseModel(std::string_view bytes, const std::string& path) {
    if (bytes.empty())
        return {nullptr, "it is empty"};
    if (const ModelFormat* format = ByContent(bytes, Evidence::signature))
        return {format, ""};
    // A figure file holds at most a drive's file: a larger text is not looked at value by value
    // (which would take many times its size for a model of millions of statements).
    if (bytes.size() <= FileSystem::maxFileBytes && !CheckFigureForm(bytes))
        return {nullptr, "it is a figure file"};
    if (const ModelFormat* format = ByContent(bytes, Evidence::statements))
        return {format, ""};
    const std::string ending = Ending(path);
    for (const ModelFormat& format : formats) {
        if (HasEnding(format, ending))
            return {&format, ""};
    }
    return {nullptr, IsText(bytes) ? "it is text with no vertex" : "it is binary data"};
}

}  // namespace trimensa
