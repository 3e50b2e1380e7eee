#pragma once
// Triangles made fewer by meshoptimizer, for the importer's simplifier (ModelReaders).

#include <cstddef>
#include <vector>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

// About `target` triangles: the simplifier that keeps the surface joined first, and where it
// stops short (it will not tear the surface), the one that may.
TriangleIndices ReduceWithMeshopt(const TriangleIndices& triangles,
                                  const std::vector<Vertex>& vertices, std::size_t target);

}  // namespace trimensa
