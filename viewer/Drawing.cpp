#include "viewer/Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "text/Whole16.h"
#include "viewer/Clipping.h"
#include "viewer/Overflow.h"
#include "viewer/WideVectors.h"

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

// Points 0 to count as ClipOntoScreen takes a line's end: scaled, tested, rounded about the
// centre, then brought onto the screen as the Console's line brings it. A point outside the
// window gets the column -1 (and is rounded from 0, so that no conversion overflows).
TRIMENSA_WIDE_VECTORS void PointsOnScreen(float scale, const float* px, const float* py, int count,
                                          std::int16_t* column, std::int16_t* row) {
    for (int i = 0; i <= count; ++i) {
        const float x = scale * px[i];
        const float y = scale * py[i];
        const bool insideSides = std::fabs(x) < clipHalfWidth;
        const bool insideLevels = std::fabs(y) <= clipHalfHeight;
        const bool inside = insideSides & insideLevels;
        const int onScreenColumn =
            std::min(std::max(OnScreenWhole(centreColumn + (inside ? x : 0.0f)), 0), lastColumn);
        const int onScreenRow =
            std::min(std::max(OnScreenWhole(centreRow - (inside ? y : 0.0f)), 0), lastRow);
        column[i] = static_cast<std::int16_t>(inside ? onScreenColumn : -1);
        row[i] = static_cast<std::int16_t>(onScreenRow);
    }
}

// The clipped ends rounded and brought onto the screen, an end not drawn rounded from 0 and its
// line marked skipped. The test of the result is kept as bits: a select of floats on a test of
// whole numbers GCC leaves unvectorised.
TRIMENSA_WIDE_VECTORS void RoundOntoScreen(std::size_t count, const Clipped* results,
                                           const float* x0, const float* y0, const float* x1,
                                           const float* y1, std::int16_t* column0,
                                           std::int16_t* row0, std::int16_t* column1,
                                           std::int16_t* row1) {
    auto onScreen = [](float position, int last) {
        return static_cast<std::int16_t>(std::min(std::max(OnScreenWhole(position), 0), last));
    };
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t drawn = -static_cast<std::uint32_t>(results[k] == Clipped::draw);
        auto kept = [drawn](float position) {
            std::uint32_t bits;
            std::memcpy(&bits, &position, sizeof bits);
            bits &= drawn;
            std::memcpy(&position, &bits, sizeof bits);
            return position;
        };
        const std::int16_t onScreenColumn0 = onScreen(centreColumn + kept(x0[k]), lastColumn);
        column0[k] = drawn != 0 ? onScreenColumn0 : LineDrawing::skipped;
        row0[k] = onScreen(centreRow - kept(y0[k]), lastRow);
        column1[k] = onScreen(centreColumn + kept(x1[k]), lastColumn);
        row1[k] = onScreen(centreRow - kept(y1[k]), lastRow);
    }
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
    : program_(program), pen_(program.console.pen(viewLineColour)) {
    const float scale = program.view.scaleFactor;
    const float* px = program.projected.px.data();
    const float* py = program.projected.py.data();
    std::array<std::int16_t, pointCapacity + 1> columns;
    std::array<std::int16_t, pointCapacity + 1> rows;
    const int points = program.figure.pointCount;
    PointsOnScreen(scale, px, py, points, columns.data(), rows.data());
    const std::int16_t* column = columns.data();
    const std::int16_t* row = rows.data();
    // Each line's pixels: a line inside the window between its points' pixels; the others (and
    // those naming a point beyond the pass) gathered, clipped all at once, rounded, brought onto
    // the screen. Up to the first whose clipping overflows: that one fails when its turn comes.
    const int lines = program.figure.lineCount;
    const auto lastPoint = static_cast<unsigned>(points);
    std::array<std::int16_t, lineCapacity> clipped;
    std::array<float, lineCapacity> x0, y0, x1, y1;
    int count = 0;
    for (int i = 1; i <= lines; ++i) {
        const int from = program.figure.lines.fromPoint[i];
        const int to = program.figure.lines.toPoint[i];
        if (static_cast<unsigned>(from) <= lastPoint && static_cast<unsigned>(to) <= lastPoint &&
            (column[from] | column[to]) >= 0) {
            ends_[i] = {column[from], row[from], column[to], row[to]};
        } else if (!Projected(from) || !Projected(to)) {
            ends_[i].column0 = skipped;
        } else {
            clipped[count] = static_cast<std::int16_t>(i);
            x0[count] = scale * px[from];
            y0[count] = scale * py[from];
            x1[count] = scale * px[to];
            y1[count] = scale * py[to];
            ++count;
        }
    }
    std::array<Clipped, lineCapacity> results;
    const auto n = static_cast<std::size_t>(count);
    ClipAllToWindow(
        {{x0.data(), n}, {y0.data(), n}, {x1.data(), n}, {y1.data(), n}, {results.data(), n}});
    std::array<std::int16_t, lineCapacity> column0, row0, column1, row1;
    RoundOntoScreen(n, results.data(), x0.data(), y0.data(), x1.data(), y1.data(), column0.data(),
                    row0.data(), column1.data(), row1.data());
    const int overflow = static_cast<int>(
        std::find(results.begin(), results.begin() + count, Clipped::overflow) - results.begin());
    clippedBefore_ = overflow < count ? clipped[overflow] : lines + 1;
    for (int k = 0; k < overflow; ++k)
        ends_[clipped[k]] = {column0[k], row0[k], column1[k], row1[k]};
}

void LineDrawing::drawUnclipped(int line) {
    ScreenLine screen;
    if (ClipOntoScreen(program_, line, screen)) {
        pen_.line(GraphicsScreen::OnScreenColumn(screen.column0),
                  GraphicsScreen::OnScreenRow(screen.row0),
                  GraphicsScreen::OnScreenColumn(screen.column1),
                  GraphicsScreen::OnScreenRow(screen.row1));
    }
}

}  // namespace trimensa
