/*
 * Turns a program's projected figure into pixel segments and draws such segments into a byte array
 * in two ways. The segments are worked out once and can go to either drawing routine. Both store 1
 * in lit pixels and leave the rest alone, so the caller clears the array.
 */
#include "bench/Segments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bench/SpanRaster.h"
#include "viewer/Clipping.h"

namespace trimensa {

std::vector<Segment> ClippedSegments(const Program& program) {
    std::vector<Segment> segments;
    const float scale = program.view.scaleFactor;
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        const int from = program.figure.lines.fromPoint[i];
        const int to = program.figure.lines.toPoint[i];
        // Checked before either number indexes the projected tables.
        if (from < 0 || from > pointCapacity || to < 0 || to > pointCapacity)
            continue;
        LineEnds ends{scale * program.projected.px[from], scale * program.projected.py[from],
                      scale * program.projected.px[to], scale * program.projected.py[to]};
        if (ClipToWindow(ends) == ClipResult::skipLine)
            continue;
        auto column = [](float x) {
            return std::clamp(static_cast<int>(std::round(160 + x)), 0, 319);
        };
        // Screen rows grow downwards, so y is subtracted: y = -100 gives 200, one past the last
        // row, and the clamp brings it to 199.
        auto row = [](float y) {
            return std::clamp(static_cast<int>(std::round(100 - y)), 0, 199);
        };
        segments.push_back({column(ends.x0), row(ends.y0), column(ends.x1), row(ends.y1)});
    }
    return segments;
}

namespace {

void Bresenham(const Segment& s, Pixels& pixels) {
    int x = s.x0, y = s.y0;
    const int dx = std::abs(s.x1 - x), dy = -std::abs(s.y1 - y);
    const int sx = x < s.x1 ? 1 : -1, sy = y < s.y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        pixels[y * 320 + x] = 1;
        if (x == s.x1 && y == s.y1)
            break;
        // Both tests use this value, taken before error changes, so one pass can step diagonally:
        // (0,0) to (2,1) lights (0,0), (1,1), (2,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace

void DrawBresenham(const std::vector<Segment>& segments, Pixels& pixels) {
    for (const Segment& s : segments)
        Bresenham(s, pixels);
}

void DrawSpanFloor(const std::vector<Segment>& segments, Pixels& pixels) {
    for (const Segment& s : segments)
        DrawSpanSegment(s, pixels);
}

}  // namespace trimensa
