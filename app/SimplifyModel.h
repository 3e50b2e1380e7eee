#pragma once
// A model of faces too large for a figure, made smaller until it fits, keeping its shape.

#include <optional>

#include "app/Model.h"

namespace trimensa {

// The model with its faces simplified (triangulated, then reduced with the vertices that keep
// the outline and the borders) until its seen edges (ModelEdges) and their vertices fit a
// figure; the lines it draws as they stand are kept. Nothing when it cannot be made to fit.
std::optional<Model> SimplifyToFit(const Model& model, double flatAngleDegrees);

}  // namespace trimensa
