#pragma once
#include <array>
#include <vector>

#include "program/Program.h"

namespace trimensa {

// Turns every point about the centre when a turn is pending (written back into the PointTable)
// and projects it into the ProjectedTable, point by point. Runs to its end without a dispatch
// point, so the figure is never left half turned.
void TransformPass(Program& program);

// Points that are not the figure's (the faces of an imported model) turned as the pending turn
// of the view turns the figure's points: the same operations on the same values, so that a point
// that is also the figure's comes out the same to the last bit. Nothing when no turn is pending.
void TurnAlong(const ViewState& view, std::vector<std::array<float, 3>>& points);

}  // namespace trimensa
