#pragma once
// One segment drawn with spans, in colour 1: one fill a level segment, one store a row an
// upright one, a bare Bresenham loop any other. Inline, so that the floors pay for no call.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bench/Segments.h"

namespace trimensa {

inline void DrawSpanSegment(const Segment& s, Pixels& pixels) {
    if (s.y0 == s.y1) {
        const auto [left, right] = std::minmax(s.x0, s.x1);
        std::memset(pixels.data() + s.y0 * 320 + left, 1, right - left + 1);
        return;
    }
    if (s.x0 == s.x1) {
        const auto [top, bottom] = std::minmax(s.y0, s.y1);
        for (int y = top; y <= bottom; ++y)
            pixels[y * 320 + s.x0] = 1;
        return;
    }
    int x = s.x0, y = s.y0;
    const int dx = std::abs(s.x1 - x), dy = -std::abs(s.y1 - y);
    const int sx = x < s.x1 ? 1 : -1, sy = y < s.y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        pixels[y * 320 + x] = 1;
        if (x == s.x1 && y == s.y1)
            break;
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

}  // namespace trimensa
