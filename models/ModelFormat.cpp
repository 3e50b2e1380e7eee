#include "models/ModelFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "console/AsciiCase.h"
#include "console/Concat.h"
#include "console/ExitError.h"
#include "files/StrictFigureFile.h"
#include "models/ObjModel.h"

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
    if (bytes.size() >= 84 && (bytes.size() - 84) % 50 == 0 &&
        Little32(bytes, 80) == (bytes.size() - 84) / 50)
        return true;
    const std::string_view text = SkipBlanks(bytes);
    return FirstWord(text) == "solid" && text.find("facet") != std::string_view::npos;
}

bool IsPly(std::string_view bytes) {
    const std::string_view text = SkipBlanks(bytes);
    return text.starts_with("ply") && text.size() > 3 && (text[3] == '\n' || text[3] == '\r');
}

bool IsOff(std::string_view bytes) {
    const std::string_view first = FirstWord(SkipBlanks(bytes));
    return first == "OFF" || first == "COFF" || first == "NOFF" || first == "CNOFF";
}

bool IsGltf(std::string_view bytes) {
    return Head(bytes).starts_with("{") && Head(bytes).find("\"asset\"") != std::string_view::npos;
}

bool IsGlb(std::string_view bytes) {
    return bytes.starts_with("glTF");
}

// The main chunk 4D4D, whose length is the file's.
bool Is3ds(std::string_view bytes) {
    return bytes.size() >= 6 && bytes.starts_with("\x4D\x4D") &&
           Little32(bytes, 2) <= bytes.size() && Little32(bytes, 2) >= 6;
}

bool IsCollada(std::string_view bytes) {
    return Head(bytes).starts_with("<") && Head(bytes).find("<COLLADA") != std::string_view::npos;
}

bool IsFbx(std::string_view bytes) {
    return bytes.starts_with("Kaydara FBX Binary") || SkipBlanks(bytes).starts_with("; FBX");
}

Model ReadObjModel(std::string_view bytes, const ModelReading&) {
    try {
        return ReadObj(bytes);
    } catch (const ObjError& error) {
        throw ExitError{Concat({"line ", std::to_string(error.line), ": ", error.message})};
    }
}

Model ReadWithAssetLibrary(std::string_view bytes, const ModelReading& reading) {
    if (!reading.readers.assetLibrary)
        throw ExitError{Concat({"the ", reading.format.name, " reader is not in this program"})};
    return reading.readers.assetLibrary(bytes, reading.format, reading.file, reading.seconds);
}

constexpr Evidence signature = Evidence::signature;
constexpr Points drawn = Points::drawn;

// One row for each format: its name, its endings, how its content is known and the test of it,
// its reader, and the points its figure keeps.
constexpr ModelFormat formats[] = {
    {"OBJ", "obj", Evidence::statements, HasObjStatements, ReadObjModel, Points::asNumbered},
    {"STL", "stl", signature, IsStl, ReadWithAssetLibrary, drawn},
    {"PLY", "ply", signature, IsPly, ReadWithAssetLibrary, drawn},
    {"OFF", "off", signature, IsOff, ReadWithAssetLibrary, drawn},
    {"glTF", "gltf", signature, IsGltf, ReadWithAssetLibrary, drawn},
    {"GLB", "glb", signature, IsGlb, ReadWithAssetLibrary, drawn},
    {"3DS", "3ds", signature, Is3ds, ReadWithAssetLibrary, drawn},
    {"COLLADA", "dae", signature, IsCollada, ReadWithAssetLibrary, drawn},
    {"FBX", "fbx", signature, IsFbx, ReadWithAssetLibrary, drawn},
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
    if (!CheckFigureForm(bytes))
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
