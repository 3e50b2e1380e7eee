#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "program/Program.h"

namespace trimensa {

// A key legend of the view on the graphics screen's text grid (row and column from 1).
struct KeyLegend {
    int row = 0;
    int column = 0;
    std::string_view text;
};

// The view's two key legends, in the order they are printed: the bottom row first. The screen
// and the SVG picture both take them from here.
inline constexpr std::array<KeyLegend, 2> viewLegends = {{
    {25, 1, "F4-COLOR   F5-HELP   F6-DEG/RAD"},
    {24, 1, "F1-MENU    F2-SCALE  F3-ROTATE"},
}};

// The graphics colour the view draws the figure's lines in, on the screen and in the SVG.
inline constexpr int viewLineColour = 1;

// screenSetup: a cleared graphics screen on the chosen background, with the two key legends.
void ScreenSetup(Program& program);

// The screen columns and rows of a line's two ends after the clipping, as the Console's line is
// given them: it brings each end onto the screen, column and row apart.
struct ScreenLine {
    int column0 = 0;
    int row0 = 0;
    int column1 = 0;
    int row1 = 0;
};

// A line's scaled projected ends, clipped, placed about the screen centre; nothing when the line
// is skipped or names a point outside the ProjectedTable. DrawLine draws between these ends.
std::optional<ScreenLine> ClippedLine(const Program& program, int line);

// One line of drawLines: the line between the ends ClippedLine gives, in viewLineColour. A line
// naming a point outside the ProjectedTable is not drawn.
void DrawLine(Program& program, int line);

}  // namespace trimensa
