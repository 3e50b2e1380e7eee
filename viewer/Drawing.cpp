#include "viewer/Drawing.h"

#include <algorithm>
#include <cmath>

#include "console/Whole16.h"
#include "viewer/Clipping.h"
#include "viewer/Overflow.h"

namespace trimensa {
namespace {

constexpr float centreColumn = 160;
constexpr float centreRow = 100;
constexpr int lastColumn = GraphicsScreen::width - 1;
constexpr int lastRow = GraphicsScreen::height - 1;

bool Projected(int point) {
    return point >= 0 && point <= pointCapacity;
}

// Rounds a position for the Console's line, which then brings it onto the screen: at 0 and above
// halves go up, as ToWhole16 rounds them; below 0 the result is at most 0, which the line brings
// to 0 as it would the value ToWhole16 gives. After the clipping every position lies well inside
// the 16-bit range.
int OnScreenWhole(float position) {
    return static_cast<int>(static_cast<double>(position) + 0.5);
}

// The one way from a line of the figure to the columns and rows the Console's line is given: its
// scaled projected ends, clipped, rounded about the screen centre. False when the line is skipped
// or names a point outside the ProjectedTable. (Filled into a line the caller holds: the drawing
// reads the four ends straight from here, where an optional stored them as one block and read
// them back one by one, a stall at every line.)
bool ClipOntoScreen(const Program& program, int line, ScreenLine& screen) {
    const int from = program.figure.lines.fromPoint[line];
    const int to = program.figure.lines.toPoint[line];
    if (!Projected(from) || !Projected(to))
        return false;
    const float scale = program.view.scaleFactor;
    const ProjectedTable& table = program.projected;
    LineEnds ends{scale * table.px[from], scale * table.py[from], scale * table.px[to],
                  scale * table.py[to]};
    // Most lines lie well inside the clip window. An infinite or NaN end fails these comparisons,
    // so only the lines that are clipped pay for the checks that make such an end the overflow
    // failure.
    if (!(std::fabs(ends.x0) < clipHalfWidth && std::fabs(ends.y0) <= clipHalfHeight &&
          std::fabs(ends.x1) < clipHalfWidth && std::fabs(ends.y1) <= clipHalfHeight)) {
        ends = {Checked(ends.x0), Checked(ends.y0), Checked(ends.x1), Checked(ends.y1)};
        if (ClipToWindow(ends) == ClipResult::skipLine)
            return false;
    }
    // Columns grow to the right and rows downwards.
    screen.column0 = OnScreenWhole(centreColumn + ends.x0);
    screen.row0 = OnScreenWhole(centreRow - ends.y0);
    screen.column1 = OnScreenWhole(centreColumn + ends.x1);
    screen.row1 = OnScreenWhole(centreRow - ends.y1);
    return true;
}

}  // namespace

void ScreenSetup(Program& program) {
    Console& console = program.console;
    console.selectGraphicsScreen();
    console.clearScreen();
    console.setGraphicsBackground(ToWhole16(program.view.backgroundColour));
    // Lines drawn later go over both.
    for (const KeyLegend& legend : viewLegends) {
        console.locate(legend.row, legend.column);
        console.print(legend.text);
    }
}

std::optional<ScreenLine> ClippedLine(const Program& program, int line) {
    ScreenLine screen;
    if (!ClipOntoScreen(program, line, screen))
        return std::nullopt;
    return screen;
}

LineDrawing::LineDrawing(Program& program)
    : program_(program),
      pen_(program.console.pen(viewLineColour)),
      points_(program.figure.pointCount) {
    // Each point as ClipOntoScreen takes a line's end: scaled, tested, rounded about the centre,
    // then brought onto the screen as the Console's line brings it. A point outside the window
    // gets the column -1 (and is rounded from 0, so that no conversion overflows). In locals, so
    // that the compiler knows the stores touch nothing that the loop reads.
    const float scale = program.view.scaleFactor;
    const float* px = program.projected.px.data();
    const float* py = program.projected.py.data();
    std::int16_t* column = column_.data();
    std::int16_t* row = row_.data();
    const int count = points_;
    for (int i = 0; i <= count; ++i) {
        const float x = scale * px[i];
        const float y = scale * py[i];
        const bool inside = (std::fabs(x) < clipHalfWidth) & (std::fabs(y) <= clipHalfHeight);
        const int onScreenColumn =
            std::min(std::max(OnScreenWhole(centreColumn + (inside ? x : 0.0f)), 0), lastColumn);
        const int onScreenRow =
            std::min(std::max(OnScreenWhole(centreRow - (inside ? y : 0.0f)), 0), lastRow);
        column[i] = static_cast<std::int16_t>(inside ? onScreenColumn : -1);
        row[i] = static_cast<std::int16_t>(onScreenRow);
    }
}

void LineDrawing::drawClipped(int line) {
    ScreenLine screen;
    if (ClipOntoScreen(program_, line, screen)) {
        pen_.line(GraphicsScreen::OnScreenColumn(screen.column0),
                  GraphicsScreen::OnScreenRow(screen.row0),
                  GraphicsScreen::OnScreenColumn(screen.column1),
                  GraphicsScreen::OnScreenRow(screen.row1));
    }
}

}  // namespace trimensa
