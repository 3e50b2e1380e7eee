#include "viewer/Drawing.h"

#include "console/TextToNumber.h"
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

}  // namespace

void ScreenSetup(Program& program) {
    Console& console = program.console;
    console.selectGraphicsScreen();
    console.clearScreen();
    console.setGraphicsBackground(ToWhole16(program.view.backgroundColour));
    // The bottom row first; lines drawn later go over both.
    console.locate(25, 1);
    console.print("F4-COLOR   F5-HELP   F6-DEG/RAD");
    console.locate(24, 1);
    console.print("F1-MENU    F2-SCALE  F3-ROTATE");
}

std::optional<ScreenLine> ClippedLine(const Program& program, int line) {
    const int from = program.figure.lines.fromPoint[line];
    const int to = program.figure.lines.toPoint[line];
    if (!Projected(from) || !Projected(to))
        return std::nullopt;
    const float scale = program.view.scaleFactor;
    const ProjectedTable& table = program.projected;
    LineEnds ends{Checked(scale * table.px[from]), Checked(scale * table.py[from]),
                  Checked(scale * table.px[to]), Checked(scale * table.py[to])};
    if (ClipToWindow(ends) == ClipResult::skipLine)
        return std::nullopt;
    // Columns grow to the right and rows downwards; halves round away from zero.
    return ScreenLine{ToWhole16(centreColumn + ends.x0), ToWhole16(centreRow - ends.y0),
                      ToWhole16(centreColumn + ends.x1), ToWhole16(centreRow - ends.y1)};
}

void DrawLine(Program& program, int line) {
    if (const std::optional<ScreenLine> ends = ClippedLine(program, line))
        program.console.line(ends->column0, ends->row0, ends->column1, ends->row1, lineColour);
}

}  // namespace trimensa
