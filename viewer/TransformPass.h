#pragma once
#include "program/Program.h"

namespace trimensa {

// Turns every point about the centre when a turn is pending (written back into the PointTable)
// and projects it into the ProjectedTable, point by point. Runs to its end without a dispatch
// point, so the figure is never left half turned.
void TransformPass(Program& program);

}  // namespace trimensa
