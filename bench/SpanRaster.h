#pragma once
// One segment drawn with spans, in colour 1: one fill a level segment (a few wide stores),
// one store a row an upright one, a bare Bresenham loop along the longer axis any other. Inline, so
// that the span floor pays for no call.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bench/Segments.h"

namespace trimensa {

inline void DrawSpanSegment(const Segment& segment, Pixels& pixels) {
    // The ends copied: a byte stored through the pixels may alias the segment, and read through
    // the reference every end would be loaded again after every store.
    const Segment s = segment;
    if (s.y0 == s.y1) {
        // Two overlapping stores a short run, eight pixels a store a long one: no call to memset.
        const auto [left, right] = std::minmax(s.x0, s.x1);
        std::uint8_t* pixel = pixels.data() + s.y0 * 320 + left;
        const int count = right - left + 1;
        if (count >= 8) {
            constexpr std::uint64_t eight = 0x0101010101010101u;
            std::uint8_t* const last = pixel + count - 8;
            for (; pixel < last; pixel += 8)
                std::memcpy(pixel, &eight, 8);
            std::memcpy(last, &eight, 8);
        } else if (count >= 4) {
            constexpr std::uint32_t four = 0x01010101u;
            std::memcpy(pixel, &four, 4);
            std::memcpy(pixel + count - 4, &four, 4);
        } else if (count >= 2) {
            constexpr std::uint16_t two = 0x0101u;
            std::memcpy(pixel, &two, 2);
            std::memcpy(pixel + count - 2, &two, 2);
        } else {
            *pixel = 1;
        }
        return;
    }
    if (s.x0 == s.x1) {
        const auto [top, bottom] = std::minmax(s.y0, s.y1);
        for (int y = top; y <= bottom; ++y)
            pixels[y * 320 + s.x0] = 1;
        return;
    }
    // Any other: one step a pixel along the longer axis, the error term deciding the steps
    // along the other (the same pixels as the symmetric form, DrawBresenham). The step along the
    // other axis is marked unlikely: without it clang makes it conditional moves, a chain through
    // the error term at every pixel that took twice the time of the branch, which predicts well.
    const int dx = std::abs(s.x1 - s.x0), dy = -std::abs(s.y1 - s.y0);
    const int stepX = s.x0 < s.x1 ? 1 : -1, stepRow = s.y0 < s.y1 ? 320 : -320;
    std::uint8_t* pixel = pixels.data() + s.y0 * 320 + s.x0;
    int error = dx + dy;
    if (dx >= -dy) {
        for (int left = dx;; --left) {
            *pixel = 1;
            if (left == 0)
                return;
            const int twice = 2 * error;
            error += dy;
            pixel += stepX;
            if (twice <= dx) [[unlikely]] {
                error += dx;
                pixel += stepRow;
            }
        }
    }
    for (int left = -dy;; --left) {
        *pixel = 1;
        if (left == 0)
            return;
        const int twice = 2 * error;
        if (twice >= dy) [[unlikely]] {
            error += dy;
            pixel += stepX;
        }
        error += dx;
        pixel += stepRow;
    }
}

}  // namespace trimensa
