/*
 * Copies the screen's pixels and blanks those that belong to the glyph of each text cell, so that
 * a picture drawn from the copy does not show the text a second time.
 */
#include "frontends/term/GlyphsTakenOut.h"

#include <algorithm>

#include "console/Font.h"
#include "console/GraphicsScreen.h"
#include "console/TextScreen.h"
#include "frontends/term/PictureText.h"

namespace trimensa {

void TakeOutGlyphs(const GraphicsScreen& screen, const TextScreen& text, ScreenPixels& pixels) {
    static_assert(std::tuple_size_v<ScreenPixels> ==
                  GraphicsScreen::width * GraphicsScreen::height);
    pixels = screen.pixels();
    // The cell's width follows the text mode: with 40 columns it is 320 / 40 = 8 pixels, a whole
    // glyph.
    const int cellWidth = GraphicsScreen::width / text.columns();
    const int cellHeight = GraphicsScreen::height / TextScreen::rows;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= text.columns(); ++column) {
            const std::uint8_t character = text.cell(row, column).character;
            if (IsBlankCharacter(character))
                continue;
            // The glyph's own pixels are shown as the character; lines drawn over it stay.
            const auto glyph = Glyph8x8(character);
            // The bounds keep the loop within both the 8x8 glyph and the cell, so a smaller cell
            // does not blank its neighbour's pixels.
            for (int y = 0; y < std::min(cellHeight, 8); ++y) {
                for (int x = 0; x < std::min(cellWidth, 8); ++x) {
                    // The highest bit of a glyph row is its leftmost pixel.
                    if (!((glyph[y] >> (7 - x)) & 1))
                        continue;
                    std::uint8_t& pixel =
                        pixels[((row - 1) * cellHeight + y) * GraphicsScreen::width +
                               (column - 1) * cellWidth + x];
                    // Text pixels are taken to have colour 3; another colour at a glyph's dot
                    // means something was drawn over it, and it stays.
                    if (pixel == 3)
                        pixel = 0;
                }
            }
        }
    }
}

}  // namespace trimensa
