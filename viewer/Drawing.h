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
// is skipped or names a point outside the ProjectedTable. LineDrawing draws between these ends.
std::optional<ScreenLine> ClippedLine(const Program& program, int line);

// drawLines, in passes: first every point's scaled projection is tested against the clip window
// and rounded onto the screen, all at once (a loop the compiler vectorises); then every line's
// pixels are found, a line with both ends inside the window between its points' pixels, only the
// others clipped; then draw() draws them one by one, between the dispatch points. The pixels of
// every line are those between the ends ClippedLine gives, in viewLineColour; a line naming a
// point outside the ProjectedTable is not drawn. A line whose clipping overflows fails (failure
// 6) when draw() comes to it, as it did when each line was clipped as it was drawn.
class LineDrawing {
  public:
    static constexpr std::int16_t skipped = -1;  // a line's first column when it is not drawn

    // The passes. The screen must be the graphics screen (else failure 5).
    explicit LineDrawing(Program& program);
    // One line of the figure (from 1).
    void draw(int line) {
        if (line < clippedBefore_) {
            const Ends& ends = ends_[line];
            if (ends.column0 != skipped)
                pen_.line(ends.column0, ends.row0, ends.column1, ends.row1);
            return;
        }
        drawUnclipped(line);
    }
    // After the last line drawn, or the drawing abandoned: the host is told once.
    void finish() { program_.console.linesDrawn(); }

  private:
    // The line whose clipping overflows (failing now), or one after it.
    void drawUnclipped(int line);

    struct Ends {
        std::int16_t column0, row0, column1, row1;
    };

    Program& program_;
    Console::Pen pen_;
    int clippedBefore_ = 1;  // the lines before this one have their ends
    std::array<Ends, lineCapacity + 1> ends_;
};

}  // namespace trimensa
