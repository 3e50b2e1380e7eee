#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/Console.h"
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

// drawLines, in passes: first every point's scaled projection is tested against the clip window
// and rounded onto the screen, all at once (a loop the compiler vectorises); then each line with
// both ends inside the window is drawn between its points' pixels, and only the others are
// clipped one by one. The pixels of every line are those between the ends ClippedLine gives, in
// viewLineColour; a line naming a point outside the ProjectedTable is not drawn.
class LineDrawing {
  public:
    // The pass over the points. The screen must be the graphics screen (else failure 5).
    explicit LineDrawing(Program& program);
    // One line of the figure (from 1). In line, for the lines inside the window.
    void draw(int line) {
        const int from = program_.figure.lines.fromPoint[line];
        const int to = program_.figure.lines.toPoint[line];
        const auto points = static_cast<unsigned>(points_);
        if (static_cast<unsigned>(from) <= points && static_cast<unsigned>(to) <= points &&
            (column_[from] | column_[to]) >= 0) {
            pen_.line(column_[from], row_[from], column_[to], row_[to]);
            return;
        }
        drawClipped(line);
    }
    // After the last line drawn, or the drawing abandoned: the host is told once.
    void finish() { program_.console.linesDrawn(); }

  private:
    // A line with an end outside the clip window, or naming a point beyond the pass.
    void drawClipped(int line);

    Program& program_;
    Console::Pen pen_;
    int points_ = 0;  // the points of the pass: 0 to pointCount
    // Each point's pixel; column -1 for a point outside the clip window.
    std::array<std::int16_t, pointCapacity + 1> column_;
    std::array<std::int16_t, pointCapacity + 1> row_;
};

}  // namespace trimensa
