#pragma once
#include "program/Program.h"

namespace trimensa {

// Main-menu option 1: types points, then lines, appending to the figure, until Q.
void CreateFigure(Program& program);

}  // namespace trimensa
