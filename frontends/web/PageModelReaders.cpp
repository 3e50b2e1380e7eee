/*
 * Passes model bytes and triangle lists to the page's JavaScript and brings the results back. The
 * C++ functions hand over pointers into the program's memory; the JavaScript side puts its result
 * in a block from _malloc and the length where the last pointer says, and the C++ side copies the
 * block into a string or vector and frees it. Without TrimensaReaders, reading gives an error text
 * and reducing gives nothing.
 */
#include "frontends/web/PageModelReaders.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// The model in the bytes given, packed in memory the program frees; its length in *size.
EM_JS(char*, trimensa_read_model, (const char* ending, const char* bytes, int size, int* packedSize), {
    let packed;
    if (typeof TrimensaReaders === "undefined") {
        // The first E is the mark of a failure, not a letter of the message.
        packed = new TextEncoder().encode("Ethe page's model readers could not be loaded");
    } else {
        packed = TrimensaReaders.read(UTF8ToString(ending), HEAPU8.slice(bytes, bytes + size));
    }
    const at = _malloc(packed.length || 1);
    HEAPU8.set(packed, at);
    HEAP32[packedSize >> 2] = packed.length;
    return at;
});
// The reduced triangles in memory the program frees, their count of indices in *count; null
// when the simplifier is not there.
EM_JS(unsigned int*, trimensa_reduce_triangles, (const unsigned int* triangles, int indices,
                                                 const float* positions, int vertices, int target,
                                                 int* count), {
    if (typeof TrimensaReaders === "undefined")
        return 0;
    const reduced = TrimensaReaders.reduce(HEAPU32.slice(triangles >> 2, (triangles >> 2) + indices),
                                           HEAPF32.slice(positions >> 2, (positions >> 2) + vertices * 3),
                                           target);
    const at = _malloc(reduced.length * 4 || 4);
    HEAPU32.set(reduced, at >> 2);
    HEAP32[count >> 2] = reduced.length;
    return at;
});
// clang-format on

namespace trimensa {

std::string ReadModelInPage(std::string_view ending, std::string_view bytes) {
    // UTF8ToString reads up to a zero byte, which a string_view need not have at its end.
    const std::string name(ending);
    int size = 0;
    char* packed =
        trimensa_read_model(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), &size);
    // The length has to be given, as the packed bytes have no terminator.
    std::string model(packed, static_cast<std::size_t>(size));
    std::free(packed);
    return model;
}

std::optional<std::vector<unsigned int>> ReduceTrianglesInPage(
    const std::vector<unsigned int>& triangles, const float* positions, std::size_t vertices,
    std::size_t target) {
    int count = 0;
    unsigned int* reduced =
        trimensa_reduce_triangles(triangles.data(), static_cast<int>(triangles.size()), positions,
                                  static_cast<int>(vertices), static_cast<int>(target), &count);
    // Only a missing simplifier gives null: a reduction to no triangles still allocates four bytes
    // and comes back as an empty vector.
    if (reduced == nullptr)
        return std::nullopt;
    std::vector<unsigned int> result(reduced, reduced + count);
    std::free(reduced);
    return result;
}

}  // namespace trimensa
