/*
 * Draws into the byte-per-pixel array: lines, a flood fill by horizontal runs, character cells and
 * the text scroll. Each drawing method drops blank_ before it writes, because clear() skips its
 * work while that flag is set. line() clamps its ends and fill() checks its start, but
 * drawCharacter() relies on its caller for a row of 1-25 and a column of 1-40.
 */
#include "console/GraphicsScreen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/Font.h"

namespace trimensa {
namespace {

// The eight pixels of every glyph row byte: bit 7 is the leftmost, set bits in the text colour.
constexpr auto glyphRowPixels = [] {
    std::array<std::array<std::uint8_t, 8>, 256> rows{};
    for (int bits = 0; bits < 256; ++bits) {
        for (int c = 0; c < 8; ++c)
            rows[bits][c] = (bits >> (7 - c)) & 1 ? GraphicsScreen::textColour : 0;
    }
    return rows;
}();

}  // namespace

void GraphicsScreen::line(int x1, int y1, int x2, int y2, int colour) {
    blank_ = false;
    lineOnScreen(OnScreenColumn(x1), OnScreenRow(y1), OnScreenColumn(x2), OnScreenRow(y2),
                 static_cast<std::uint8_t>(colour));
}

void GraphicsScreen::fill(int x, int y, int colour, int border) {
    if (x < 0 || x >= width || y < 0 || y >= height || at(x, y) == border)
        return;
    blank_ = false;
    // The marks are what ends the fill: a painted pixel whose colour is not the border's still
    // passes the border test and would be seeded again without end.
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
        // Another run may have covered this seed since it was pushed.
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
                // One seed per open stretch is enough, since its run grows both ways: open pixels
                // 10-12 and 15-20 give seeds 10 and 15.
                if (fillable && !inRun)
                    seeds.emplace_back(px, ny);
                inRun = fillable;
            }
        }
    }
}

void GraphicsScreen::drawCharacter(int row, int column, std::uint8_t character) {
    blank_ = false;
    const auto glyph = Glyph8x8(character);
    // Row 2, column 3 starts at 1 * 8 * 320 + 2 * 8 = 2576.
    std::uint8_t* cellRow = pixels_.data() + (row - 1) * 8 * width + (column - 1) * 8;
    for (int r = 0; r < 8; ++r, cellRow += width)
        std::memcpy(cellRow, glyphRowPixels[glyph[r]].data(), 8);
}

void GraphicsScreen::scrollTextRow() {
    blank_ = false;
    // Source and destination overlap, so memcpy would not do.
    std::memmove(pixels_.data(), pixels_.data() + 8 * width, (height - 8) * width);
    std::memset(pixels_.data() + (height - 8) * width, 0, 8 * width);
}

}  // namespace trimensa
