#include "viewer/Drawing.h"

#include <cmath>

#include "console/Whole16.h"
#include "viewer/Clipping.h"
#include "viewer/Overflow.h"

namespace trimensa {
namespace {

constexpr int lineColour = 1;
constexpr float centreColumn = 160;
constexpr float centreRow = 100;

bool Projected(int point) {
    return point >= 0 && point <= pointCapacity;
}

// ToWhole16 of a pixel position without a call into the maths library, halves away from zero:
// for every float in the 16-bit range, truncating its double sum with one half (signed) gives
// what std::round gives (checked for all of them). Other values go to ToWhole16 and fail there.
int PixelWhole(float position) {
    const double value = position;
    if (!(value > -32768.5 && value < 32767.5))
        return ToWhole16(value);
    return static_cast<int>(value + std::copysign(0.5, value));
}

// ClippedLine into a line the caller holds: false when the line is skipped. (The drawing reads
// the four ends straight from here; going through the optional stored them as one block and
// read them back one by one, a stall at every line.)
bool ClipOntoScreen(const Program& program, int line, ScreenLine& screen) {
    const int from = program.figure.lines.fromPoint[line];
    const int to = program.figure.lines.toPoint[line];
    if (!Projected(from) || !Projected(to))
        return false;
    const float scale = program.view.scaleFactor;
    const ProjectedTable& table = program.projected;
    LineEnds ends{Checked(scale * table.px[from]), Checked(scale * table.py[from]),
                  Checked(scale * table.px[to]), Checked(scale * table.py[to])};
    if (ClipLine(ends) == ClipResult::skipLine)
        return false;
    // Columns grow to the right and rows downwards; halves round away from zero.
    screen.column0 = PixelWhole(centreColumn + ends.x0);
    screen.row0 = PixelWhole(centreRow - ends.y0);
    screen.column1 = PixelWhole(centreColumn + ends.x1);
    screen.row1 = PixelWhole(centreRow - ends.y1);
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

// Rounds a position the Console's line then brings onto the screen: for those at 0 and above the
// same as PixelWhole, and below 0 at most 0, so the line's ends land on the same pixels.
int OnScreenWhole(float position) {
    return static_cast<int>(static_cast<double>(position) + 0.5);
}

void DrawLine(Program& program, int line) {
    const int from = program.figure.lines.fromPoint[line];
    const int to = program.figure.lines.toPoint[line];
    if (!Projected(from) || !Projected(to))
        return;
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
            return;
    }
    program.console.line(OnScreenWhole(centreColumn + ends.x0), OnScreenWhole(centreRow - ends.y0),
                         OnScreenWhole(centreColumn + ends.x1), OnScreenWhole(centreRow - ends.y1),
                         lineColour);
}

}  // namespace trimensa
