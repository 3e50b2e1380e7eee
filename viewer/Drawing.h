#pragma once
#include <optional>

#include "program/Program.h"

namespace trimensa {

// screenSetup: a cleared graphics screen on the chosen background, with the two key legends.
void ScreenSetup(Program& program);

// The screen columns and rows of a line's two ends after the clipping, before the Console's line
// brings them onto the screen.
struct ScreenLine {
    int column0 = 0;
    int row0 = 0;
    int column1 = 0;
    int row1 = 0;
};

// A line's scaled projected ends, clipped, placed about the screen centre; nothing when the line
// is skipped or names a point outside the ProjectedTable.
std::optional<ScreenLine> ClippedLine(const Program& program, int line);

// One line of drawLines: its scaled projected ends, clipped, drawn in colour 1 about the screen
// centre. A line naming a point outside the ProjectedTable is not drawn.
void DrawLine(Program& program, int line);

}  // namespace trimensa
