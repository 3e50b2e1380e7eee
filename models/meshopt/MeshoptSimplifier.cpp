#include "models/meshopt/MeshoptSimplifier.h"

#include <meshoptimizer.h>

namespace trimensa {

TriangleIndices ReduceWithMeshopt(const TriangleIndices& given, const std::vector<Vertex>& vertices,
                                  std::size_t target) {
    const float* positions = vertices.front().data();
    const float anyError = 1;  // relative to the model's size: as far as the count needs
    // A model of hundreds of thousands of triangles is first brought to a hundred thousand by
    // the simplifier that merges the vertices of a fine grid: fast, and a fraction of the
    // memory the careful one takes on all of them, at a resolution far finer than the figure's.
    constexpr std::size_t roughly = 100'000;
    TriangleIndices rough;
    if (given.size() > roughly * 3 * 2 && target < roughly) {
        rough.resize(given.size());
        rough.resize(meshopt_simplifySloppy(rough.data(), given.data(), given.size(), positions,
                                            vertices.size(), sizeof(Vertex), roughly * 3, anyError,
                                            nullptr));
    }
    const TriangleIndices& triangles = rough.empty() ? given : rough;
    TriangleIndices reduced(triangles.size());
    std::size_t count =
        meshopt_simplify(reduced.data(), triangles.data(), triangles.size(), positions,
                         vertices.size(), sizeof(Vertex), target * 3, anyError, 0, nullptr);
    if (count > target * 3 + target * 3 / 10) {
        count =
            meshopt_simplifySloppy(reduced.data(), triangles.data(), triangles.size(), positions,
                                   vertices.size(), sizeof(Vertex), target * 3, anyError, nullptr);
    }
    reduced.resize(count);
    return reduced;
}

}  // namespace trimensa
