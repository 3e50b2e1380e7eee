/*
 * Turns the console's current screen into RGB pixels, choosing the text or the graphics path by
 * its mode. Both paths set the image's size and fill every pixel, so one image can be reused
 * between calls. Graphics colours end in the same 16-entry table as text colours.
 */
#include "console/ScreenImage.h"

#include "console/Console.h"
#include "console/CursorMark.h"
#include "console/Font.h"
#include "console/GraphicsInk.h"

namespace trimensa {
namespace {

constexpr std::array<Rgb, 16> textPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

void DrawText(const Console& console, ScreenImage& image, CursorShown cursor) {
    const TextScreen& text = console.textScreen();
    image.width = ScreenImage::textWidth;
    image.height = ScreenImage::textHeight;
    // Sizes the picture as well as clearing it, whatever the image held before.
    image.pixels.assign(image.width * image.height, TextColour(console.backgroundColour()));
    const Rgb background = TextColour(console.backgroundColour());
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const Cell& cell = text.cell(row, column);
            const auto glyph = Glyph8x16(cell.character);
            const Rgb ink = TextColour(cell.colour);
            for (int y = 0; y < 16; ++y) {
                // Rows and columns count from 1: row 2, column 3, y 0 starts at pixel 16 * 640 +
                // 16 = 10256.
                Rgb* out = &image.pixels[((row - 1) * 16 + y) * image.width + (column - 1) * 8];
                // Bit 7 of a glyph row is its leftmost pixel.
                for (int x = 0; x < 8; ++x)
                    out[x] = (glyph[y] >> (7 - x)) & 1 ? ink : background;
            }
        }
    }
    // Drawn after the cells, so that the mark covers the glyph under it. It is not clipped here
    // and must lie within the picture.
    if (cursor == CursorShown::yes) {
        const CursorMark mark = CursorMarkOf(console);
        for (int y = mark.y; y < mark.y + mark.height; ++y) {
            for (int x = mark.x; x < mark.x + mark.width; ++x)
                image.pixels[y * image.width + x] = mark.colour;
        }
    }
}

void DrawGraphics(const Console& console, ScreenImage& image) {
    const GraphicsScreen& screen = console.graphicsScreen();
    image.width = GraphicsScreen::width;
    image.height = GraphicsScreen::height;
    image.pixels.resize(GraphicsScreen::width * GraphicsScreen::height);
    std::array<Rgb, 4> palette;
    // Worked out once per picture instead of once per pixel.
    for (int c = 0; c < 4; ++c)
        palette[c] = GraphicsColour(c, screen.background());
    // The mask keeps the index within the four palette entries.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = palette[screen.pixels()[i] & 3];
}

}  // namespace

Rgb TextColour(int colour) {
    // Only the low four bits count, so 17 gives colour 1 and no value reads outside the table.
    return textPalette[colour & 15];
}

Rgb GraphicsColour(int colour, int background) {
    return TextColour(ColourNumber(GraphicsInk(colour, background)));
}

void DrawScreen(const Console& console, ScreenImage& image, CursorShown cursor) {
    if (console.mode() == ScreenMode::graphics) {
        DrawGraphics(console, image);
    } else {
        DrawText(console, image, cursor);
    }
}

}  // namespace trimensa
