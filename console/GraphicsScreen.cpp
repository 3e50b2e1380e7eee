#include "console/GraphicsScreen.h"

#include <algorithm>
#include <cstdlib>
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

// A run of pixels in one colour. Most runs of a figure are a few pixels long: two overlapping
// stores cover them, where a string store or a call to memset would take longer to start.
void FillRun(std::uint8_t* pixel, int count, std::uint8_t value) {
    if (count >= 8) {
        const std::uint64_t eight = 0x0101010101010101u * value;
        std::uint8_t* const last = pixel + count - 8;
        for (; pixel < last; pixel += 8)
            std::memcpy(pixel, &eight, 8);
        std::memcpy(last, &eight, 8);
    } else if (count >= 4) {
        const std::uint32_t four = 0x01010101u * value;
        std::memcpy(pixel, &four, 4);
        std::memcpy(pixel + count - 4, &four, 4);
    } else if (count >= 2) {
        const auto two = static_cast<std::uint16_t>(0x0101u * value);
        std::memcpy(pixel, &two, 2);
        std::memcpy(pixel + count - 2, &two, 2);
    } else {
        *pixel = value;
    }
}

}  // namespace

void GraphicsScreen::line(int x1, int y1, int x2, int y2, int colour) {
    blank_ = false;
    x1 = OnScreenColumn(x1);
    x2 = OnScreenColumn(x2);
    y1 = OnScreenRow(y1);
    y2 = OnScreenRow(y2);
    const auto value = static_cast<std::uint8_t>(colour);
    // Most lines of a figure drawn square to the screen are level or upright: one fill of a row,
    // or one store a row, the same pixels as the general loop below.
    if (y1 == y2) {
        const auto [left, right] = std::minmax(x1, x2);
        FillRun(pixels_.data() + y1 * width + left, right - left + 1, value);
        return;
    }
    if (x1 == x2) {
        const auto [top, bottom] = std::minmax(y1, y2);
        std::uint8_t* pixel = pixels_.data() + top * width + x1;
        for (int left = bottom - top; left >= 0; --left, pixel += width)
            *pixel = value;
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepRow = y1 < y2 ? width : -width;
    // Both ends are on the screen, so every pixel between them is. Each step moves one pixel
    // along the longer axis; the error term decides the steps along the other (for every slope
    // the same pixels as the symmetric form that tests both axes at each step).
    std::uint8_t* pixel = pixels_.data() + y1 * width + x1;
    int error = dx + dy;
    if (dx >= -dy) {
        for (int left = dx;; --left) {
            *pixel = value;
            if (left == 0)
                break;
            const int twice = 2 * error;
            error += dy;
            pixel += stepX;
            if (twice <= dx) {
                error += dx;
                pixel += stepRow;
            }
        }
    } else {
        for (int left = -dy;; --left) {
            *pixel = value;
            if (left == 0)
                break;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                pixel += stepX;
            }
            error += dx;
            pixel += stepRow;
        }
    }
}

void GraphicsScreen::fill(int x, int y, int colour, int border) {
    if (x < 0 || x >= width || y < 0 || y >= height || at(x, y) == border)
        return;
    blank_ = false;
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
    blank_ = false;
    const auto glyph = Glyph8x8(character);
    std::uint8_t* cellRow = pixels_.data() + (row - 1) * 8 * width + (column - 1) * 8;
    for (int r = 0; r < 8; ++r, cellRow += width)
        std::memcpy(cellRow, glyphRowPixels[glyph[r]].data(), 8);
}

void GraphicsScreen::scrollTextRow() {
    blank_ = false;
    std::memmove(pixels_.data(), pixels_.data() + 8 * width, (height - 8) * width);
    std::memset(pixels_.data() + (height - 8) * width, 0, 8 * width);
}

}  // namespace trimensa
