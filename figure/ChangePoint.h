#pragma once
#include "program/Program.h"

namespace trimensa {

// Edit choice 3 after the point listing: asks which point, shows its old coordinates and asks
// all three anew. A number outside the points buzzes and returns at once.
void ChangePoint(Program& program);

}  // namespace trimensa
