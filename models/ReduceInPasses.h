#pragma once
// How the importer's simplifier brings a model down to about a number of triangles, whatever
// build of meshoptimizer's two simplifiers does the work: the command line links Debian's
// library (models/meshopt), the page calls the npm package of the same version. Both take this
// one order of passes, so that the same model gives the same triangles on either side.

#include <cstddef>
#include <vector>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

// meshoptimizer's simplifiers as it declares them (options none, no error reported back): the
// indices written to `out`, their count returned.
struct SimplifierPasses {
    using Pass = std::size_t (*)(unsigned int* out, const unsigned int* indices,
                                 std::size_t indexCount, const float* positions,
                                 std::size_t vertexCount, std::size_t stride,
                                 std::size_t targetIndexCount, float targetError);
    Pass careful;  // meshopt_simplify: keeps the surface joined
    Pass sloppy;   // meshopt_simplifySloppy: merges the vertices of a grid, may tear it; none:
                   // the careful one's triangles are kept, however many
};

// About `target` triangles: the simplifier that keeps the surface joined first, and where it
// stops short (it will not tear the surface), the one that may; a model of hundreds of
// thousands of triangles first brought to a hundred thousand by the one that may.
TriangleIndices ReduceInPasses(const TriangleIndices& triangles,
                               const std::vector<Vertex>& vertices, std::size_t target,
                               const SimplifierPasses& passes);

}  // namespace trimensa
