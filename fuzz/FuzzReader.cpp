// Any bytes given to one of the program's own model readers (the format named at build time by
// FUZZ_READER_FORMAT), without the rest of the import: it gives a model or refuses with one
// line, and every model it gives holds only finite coordinates, corners and lines of the
// vertices it has, and faces of three corners or more.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/CommandLineReaders.h"
#include "models/ModelFormat.h"
#include "text/ExitError.h"

using namespace trimensa;

namespace {

void Require(bool holds) {
    if (!holds)
        __builtin_trap();
}

const ModelFormat& FormatUnderTest() {
    for (const ModelFormat& format : ModelFormats()) {
        if (format.name == FUZZ_READER_FORMAT)
            return format;
    }
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256 * 1024)
        return 0;
    static const ModelFormat& format = FormatUnderTest();
    // Only the program's own helpers: no child process for the asset library.
    static ModelReaders readers = [] {
        ModelReaders own = CommandLineReaders();
        own.assetLibrary = nullptr;
        return own;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string file;
    const ModelReading reading{format, file, 1, readers};
    Model model;
    try {
        model = format.read(bytes, reading);
    } catch (const ExitError& error) {
        Require(!error.message.empty() && error.message.find('\n') == std::string::npos);
        return 0;
    }
    const auto vertices = static_cast<int>(model.vertices.size());
    for (const Vertex& v : model.vertices)
        Require(std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]));
    Require(model.faceEdge.size() == model.lines.size());
    for (const auto& [from, to] : model.lines)
        Require(from >= 1 && from <= vertices && to >= 1 && to <= vertices);
    for (std::span<const int> face : model.faces) {
        Require(face.size() >= 3);
        for (int corner : face)
            Require(corner >= 1 && corner <= vertices);
    }
    return 0;
}
