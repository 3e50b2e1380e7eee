#include "frontends/web/app/PageReaders.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "models/ModelFormat.h"
#include "models/ReduceInPasses.h"
#include "text/Concat.h"
#include "text/ExitError.h"

// clang-format off
// The compressed bytes inflated by fflate into memory the program frees, their length in
// *size; -1 there when they are damaged, -2 when they inflate to more than `limit`. fflate
// writes into a buffer of the limit and one byte more (or of the most deflate can make of the
// bytes, when that is less), so that nothing past the limit is ever kept.
EM_JS(char*, trimensa_inflate, (const char* compressed, double size, int zlibWrapped, double limit, double* inflatedSize), {
    const input = HEAPU8.subarray(compressed, compressed + size);
    const room = Math.min(limit, size * 1032 + 1024) + 1;
    let inflated;
    try {
        const out = new Uint8Array(room);
        inflated = zlibWrapped ? TrimensaLibraries.unzlibSync(input, { out })
                               : TrimensaLibraries.inflateSync(input, { out });
    } catch (error) {
        HEAPF64[inflatedSize >> 3] = -1;
        return 0;
    }
    if (inflated.length > limit) {
        HEAPF64[inflatedSize >> 3] = -2;
        return 0;
    }
    const at = _malloc(inflated.length || 1);
    HEAPU8.set(inflated, at);
    HEAPF64[inflatedSize >> 3] = inflated.length;
    return at;
});
// meshoptimizer's careful simplifier (no options, no error given back): the indices written
// to `out`, their count returned.
EM_JS(double, trimensa_simplify, (unsigned int* out, const unsigned int* indices, double indexCount, const float* positions, double vertexCount, double stride, double targetIndexCount, double targetError), {
    const [reduced] = TrimensaLibraries.MeshoptSimplifier.simplify(
        HEAPU32.subarray(indices >> 2, (indices >> 2) + indexCount),
        HEAPF32.subarray(positions >> 2, (positions >> 2) + vertexCount * stride / 4),
        stride / 4, targetIndexCount, targetError, []);
    HEAPU32.set(reduced, out >> 2);
    return reduced.length;
});
// clang-format on

namespace trimensa {

namespace {

std::size_t Careful(unsigned int* out, const unsigned int* indices, std::size_t indexCount,
                    const float* positions, std::size_t vertexCount, std::size_t stride,
                    std::size_t targetIndexCount, float targetError) {
    return static_cast<std::size_t>(trimensa_simplify(
        out, indices, static_cast<double>(indexCount), positions, static_cast<double>(vertexCount),
        static_cast<double>(stride), static_cast<double>(targetIndexCount), targetError));
}

}  // namespace

ModelReaders PageReaders() {
    ModelReaders readers;
    // A format no reader of the program's own reads is read by the command line's asset
    // library only.
    readers.assetLibrary = [](std::string_view, const ModelFormat& format, const std::string&,
                              unsigned int) -> Model {
        throw ExitError{Concat({"the page does not read ", format.name,
                                " files: the command line does (trimensa import)"})};
    };
    // npm's meshoptimizer of the command line's version has no grid simplifier: where the
    // command line takes that pass, the page keeps what the careful one made.
    readers.reduceTriangles = [](const TriangleIndices& triangles,
                                 const std::vector<Vertex>& vertices, std::size_t target) {
        return ReduceInPasses(triangles, vertices, target, SimplifierPasses{Careful, nullptr});
    };
    readers.inflate = [](std::string_view compressed, bool zlibWrapped, std::size_t limit) {
        double size = 0;
        char* inflated = trimensa_inflate(compressed.data(), static_cast<double>(compressed.size()),
                                          zlibWrapped ? 1 : 0, static_cast<double>(limit), &size);
        if (size == -2)
            throw ExitError{"its compressed data inflates to more than it says"};
        if (inflated == nullptr)
            throw ExitError{"its compressed data is damaged"};
        std::string bytes(inflated, static_cast<std::size_t>(size));
        std::free(inflated);
        return bytes;
    };
    return readers;
}

}  // namespace trimensa
