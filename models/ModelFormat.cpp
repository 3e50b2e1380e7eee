#include "models/ModelFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "console/AsciiCase.h"
#include "files/StrictFigureFile.h"

namespace trimensa {
namespace {

std::string Ending(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return AsciiLower(std::string_view(path).substr(dot + 1));
}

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

// A line that starts with an OBJ vertex, face or line statement.
bool HasObjStatements(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = FirstWord(SkipBlanks(text.substr(start, end - start)));
        if (word == "v" || word == "f" || word == "l")
            return true;
        start = end + 1;
    }
    return false;
}

std::optional<ModelFormat> ByContent(std::string_view bytes) {
    const std::string_view text = SkipBlanks(bytes);
    if (bytes.starts_with("glTF"))
        return ModelFormat::glb;
    if (bytes.starts_with("Kaydara FBX Binary") || text.starts_with("; FBX"))
        return ModelFormat::fbx;
    if (text.starts_with("ply") && text.size() > 3 && (text[3] == '\n' || text[3] == '\r'))
        return ModelFormat::ply;
    const std::string_view first = FirstWord(text);
    if (first == "OFF" || first == "COFF" || first == "NOFF" || first == "CNOFF")
        return ModelFormat::off;
    // Binary STL: an 80-byte header, the triangle count, 50 bytes for each triangle.
    if (bytes.size() >= 84 && (bytes.size() - 84) % 50 == 0 &&
        Little32(bytes, 80) == (bytes.size() - 84) / 50)
        return ModelFormat::stl;
    if (first == "solid" && text.find("facet") != std::string_view::npos)
        return ModelFormat::stl;
    // 3DS: the main chunk 4D4D, whose length is the file's.
    if (bytes.size() >= 6 && bytes.starts_with("\x4D\x4D") && Little32(bytes, 2) <= bytes.size() &&
        Little32(bytes, 2) >= 6)
        return ModelFormat::threeDs;
    const std::string_view head = text.substr(0, 4096);
    if (text.starts_with("<") && head.find("<COLLADA") != std::string_view::npos)
        return ModelFormat::collada;
    if (text.starts_with("{") && head.find("\"asset\"") != std::string_view::npos)
        return ModelFormat::gltf;
    return std::nullopt;
}

std::optional<ModelFormat> ByEnding(const std::string& ending) {
    const struct {
        const char* ending;
        ModelFormat format;
    } endings[] = {
        {"obj", ModelFormat::obj},     {"stl", ModelFormat::stl},     {"ply", ModelFormat::ply},
        {"off", ModelFormat::off},     {"gltf", ModelFormat::gltf},   {"glb", ModelFormat::glb},
        {"3ds", ModelFormat::threeDs}, {"dae", ModelFormat::collada}, {"fbx", ModelFormat::fbx}};
    for (const auto& e : endings) {
        if (ending == e.ending)
            return e.format;
    }
    return std::nullopt;
}

}  // namespace

std::string ModelFormatNames() {
    return "OBJ, STL, PLY, OFF, glTF, GLB, 3DS, COLLADA, FBX";
}

const char* ModelFormatName(ModelFormat format) {
    switch (format) {
        case ModelFormat::obj:
            return "OBJ";
        case ModelFormat::stl:
            return "STL";
        case ModelFormat::ply:
            return "PLY";
        case ModelFormat::off:
            return "OFF";
        case ModelFormat::gltf:
            return "glTF";
        case ModelFormat::glb:
            return "GLB";
        case ModelFormat::threeDs:
            return "3DS";
        case ModelFormat::collada:
            return "COLLADA";
        case ModelFormat::fbx:
            return "FBX";
    }
    return "";
}

const char* ModelFormatEnding(ModelFormat format) {
    switch (format) {
        case ModelFormat::obj:
            return "obj";
        case ModelFormat::stl:
            return "stl";
        case ModelFormat::ply:
            return "ply";
        case ModelFormat::off:
            return "off";
        case ModelFormat::gltf:
            return "gltf";
        case ModelFormat::glb:
            return "glb";
        case ModelFormat::threeDs:
            return "3ds";
        case ModelFormat::collada:
            return "dae";
        case ModelFormat::fbx:
            return "fbx";
    }
    return "";
}

Recognised RecogniseModel(std::string_view bytes, const std::string& path) {
    if (bytes.empty())
        return {std::nullopt, "it is empty"};
    if (const std::optional<ModelFormat> format = ByContent(bytes))
        return {format, ""};
    if (!CheckFigureForm(bytes))
        return {std::nullopt, "it is a figure file"};
    const bool text = IsText(bytes);
    if (text && HasObjStatements(bytes))
        return {ModelFormat::obj, ""};
    if (const std::optional<ModelFormat> format = ByEnding(Ending(path)))
        return {format, ""};
    return {std::nullopt, text ? "it is text with no vertex" : "it is binary data"};
}

}  // namespace trimensa
