/*
 * Gives meshoptimizer's two simplifiers one common signature, so that ReduceInPasses can call
 * either without knowing the library. ReduceWithMeshopt passes the pair in order, the careful one
 * first, and leaves the choice between them to that function.
 */
#include "models/meshopt/MeshoptSimplifier.h"

#include <meshoptimizer.h>

#include "models/ReduceInPasses.h"

namespace trimensa {

namespace {

std::size_t Careful(unsigned int* out, const unsigned int* indices, std::size_t indexCount,
                    const float* positions, std::size_t vertexCount, std::size_t stride,
                    std::size_t targetIndexCount, float targetError) {
    // The 0 sets no option flags, and the null pointer declines the error reached.
    return meshopt_simplify(out, indices, indexCount, positions, vertexCount, stride,
                            targetIndexCount, targetError, 0, nullptr);
}

std::size_t Sloppy(unsigned int* out, const unsigned int* indices, std::size_t indexCount,
                   const float* positions, std::size_t vertexCount, std::size_t stride,
                   std::size_t targetIndexCount, float targetError) {
    // This simplifier does not keep to the mesh's topology, so it can go below the count where the
    // careful one stops.
    return meshopt_simplifySloppy(out, indices, indexCount, positions, vertexCount, stride,
                                  targetIndexCount, targetError, nullptr);
}

}  // namespace

TriangleIndices ReduceWithMeshopt(const TriangleIndices& given, const std::vector<Vertex>& vertices,
                                  std::size_t target) {
    return ReduceInPasses(given, vertices, target, SimplifierPasses{Careful, Sloppy});
}

}  // namespace trimensa
