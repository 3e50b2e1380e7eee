#pragma once
#include "shell/Program.h"

namespace trimensa {

// screenSetup: a cleared graphics screen on the chosen background, with the two key legends.
void ScreenSetup(Program& program);

// One line of drawLines: its scaled projected ends, clipped, drawn in colour 1 about the screen
// centre. A line naming a point outside the ProjectedTable is not drawn.
void DrawLine(Program& program, int line);

}  // namespace trimensa
