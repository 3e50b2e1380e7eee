#include "console/GraphicsScreen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/Font.h"

namespace trimensa {

void GraphicsScreen::line(int x1, int y1, int x2, int y2, int colour) {
    x1 = std::clamp(x1, 0, width - 1);
    x2 = std::clamp(x2, 0, width - 1);
    y1 = std::clamp(y1, 0, height - 1);
    y2 = std::clamp(y2, 0, height - 1);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(x1, y1, colour);
        if (x1 == x2 && y1 == y2)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y1 += stepY;
        }
    }
}

void GraphicsScreen::fill(int x, int y, int colour, int border) {
    if (x < 0 || x >= width || y < 0 || y >= height || at(x, y) == border)
        return;
    visited_.fill(0);
    auto seen = [this](int px, int py) {
        const int i = py * width + px;
        return (visited_[i / 64] >> (i % 64)) & 1;
    };
    auto mark = [this](int px, int py) {
        const int i = py * width + px;
        visited_[i / 64] |= std::uint64_t{1} << (i % 64);
    };
    auto open = [&](int px, int py) { return at(px, py) != border && !seen(px, py); };

    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy))
            continue;
        int left = sx;
        while (left > 0 && open(left - 1, sy))
            --left;
        int right = sx;
        while (right < width - 1 && open(right + 1, sy))
            ++right;
        for (int px = left; px <= right; ++px) {
            plot(px, sy, colour);
            mark(px, sy);
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool fillable = open(px, ny);
                if (fillable && !inRun)
                    seeds.emplace_back(px, ny);
                inRun = fillable;
            }
        }
    }
}

void GraphicsScreen::drawCharacter(int row, int column, std::uint8_t character) {
    const auto glyph = Glyph8x8(character);
    const int left = (column - 1) * 8;
    const int top = (row - 1) * 8;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c)
            plot(left + c, top + r, (glyph[r] >> (7 - c)) & 1 ? 3 : 0);
    }
}

void GraphicsScreen::scrollTextRow() {
    std::memmove(pixels_.data(), pixels_.data() + 8 * width, (height - 8) * width);
    std::memset(pixels_.data() + (height - 8) * width, 0, 8 * width);
}

}  // namespace trimensa
