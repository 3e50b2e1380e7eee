#pragma once
// A model of faces too large for a figure, made smaller until it fits, keeping its shape.

#include <optional>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

struct SimplifiedModel {
    Model model;    // its seen edges and the vertices they join
    bool reduced;   // false when all its triangles were kept
    Model surface;  // its triangles and their vertices, without lines
};

// The model with its faces triangulated and reduced by `reduce` (keeping the outline and the
// borders) to the most triangles whose seen edges (ModelEdges) and their vertices fit a figure;
// the lines it draws as they stand are kept. Nothing when it cannot be made to fit.
std::optional<SimplifiedModel> SimplifyToFit(Model model, double flatAngleDegrees,
                                             const ReduceTriangles& reduce);

}  // namespace trimensa
