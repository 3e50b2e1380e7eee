#include "models/meshopt/MeshoptSimplifier.h"

#include <meshoptimizer.h>

namespace trimensa {

TriangleIndices ReduceWithMeshopt(const TriangleIndices& triangles,
                                  const std::vector<Vertex>& vertices, std::size_t target) {
    TriangleIndices reduced(triangles.size());
    const float* positions = vertices.front().data();
    const float anyError = 1;  // relative to the model's size: as far as the count needs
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
