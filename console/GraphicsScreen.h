#pragma once
// The 320x200 four-colour graphics screen: a byte per pixel holding colour 0 (the background) to
// 3, and the background colour (one of the 16 text colours) that colour 0 shows as.

#include <algorithm>
#include <array>
#include <cstdint>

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
    void plot(int x, int y, int colour) {
        pixels_[y * width + x] = static_cast<std::uint8_t>(colour);
    }

    std::array<std::uint8_t, width * height> pixels_{};
    bool blank_ = true;  // every pixel is colour 0
    int background_ = 0;
    std::array<std::uint64_t, width * height / 64 + 1> visited_{};  // scratch of fill
};

}  // namespace trimensa
