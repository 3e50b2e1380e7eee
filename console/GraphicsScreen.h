#pragma once
// The 320x200 four-colour graphics screen: a byte per pixel holding colour 0 (the background) to
// 3, and the background colour (one of the 16 text colours) that colour 0 shows as.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace trimensa {

class GraphicsScreen {
  public:
    static constexpr int width = 320;
    static constexpr int height = 200;
    // The colour the text grid's characters are drawn and recorded in (white in the palette):
    // printing on this screen always uses it.
    static constexpr int textColour = 3;

    // A screen drawn on since it was last cleared is cleared again; a clear one is left as it is.
    void clear() {
        if (!blank_)
            pixels_.fill(0);
        blank_ = true;
    }
    void setBackground(int colour) { background_ = colour; }
    int background() const { return background_; }

    std::uint8_t at(int x, int y) const { return pixels_[y * width + x]; }
    const std::array<std::uint8_t, width * height>& pixels() const { return pixels_; }

    // A straight line; each end is first brought onto the screen, column and row apart.
    void line(int x1, int y1, int x2, int y2, int colour);
    // The same line between ends already on the screen, for a drawing of many lines: in line,
    // with the screen marked as drawn on once by startDrawing().
    void startDrawing() { blank_ = false; }
    void lineOnScreen(int x1, int y1, int x2, int y2, std::uint8_t value);
    // Where line() brings an end: a column or row off the screen onto the border on its side.
    static constexpr int OnScreenColumn(int x) { return std::clamp(x, 0, width - 1); }
    static constexpr int OnScreenRow(int y) { return std::clamp(y, 0, height - 1); }
    // Floods the pixels connected to (x, y) that are not of the border colour.
    void fill(int x, int y, int colour, int border);
    // One 8x8 character cell of the 40x25 text grid (row and column from 1), drawn in textColour
    // on colour 0.
    void drawCharacter(int row, int column, std::uint8_t character);
    // Moves the picture up by one text row, clearing the bottom row.
    void scrollTextRow();

  private:
    // A run of pixels in one colour. Most runs of a figure are a few pixels long: two overlapping
    // stores cover them, where a string store or a call to memset would take longer to start.
    static void fillRun(std::uint8_t* pixel, int count, std::uint8_t value);
    void plot(int x, int y, int colour) {
        pixels_[y * width + x] = static_cast<std::uint8_t>(colour);
    }

    std::array<std::uint8_t, width * height> pixels_{};
    bool blank_ = true;  // every pixel is colour 0
    int background_ = 0;
    std::array<std::uint64_t, width * height / 64 + 1> visited_{};  // scratch of fill
};

inline void GraphicsScreen::fillRun(std::uint8_t* pixel, int count, std::uint8_t value) {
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

inline void GraphicsScreen::lineOnScreen(int x1, int y1, int x2, int y2, std::uint8_t value) {
    // Most lines of a figure drawn square to the screen are level or upright: one fill of a row,
    // or one store a row, the same pixels as the general loop below.
    if (y1 == y2) {
        const auto [left, right] = std::minmax(x1, x2);
        fillRun(pixels_.data() + y1 * width + left, right - left + 1, value);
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
    // the same pixels as the symmetric form that tests both axes at each step). The step along
    // the shorter axis is marked unlikely: without it clang makes it conditional moves, a chain
    // through the error term at every pixel that took twice the time of the branch.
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
            if (twice <= dx) [[unlikely]] {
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
            if (twice >= dy) [[unlikely]] {
                error += dy;
                pixel += stepX;
            }
            error += dx;
            pixel += stepRow;
        }
    }
}

}  // namespace trimensa
