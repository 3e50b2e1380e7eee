#include "console/ScreenImage.h"

#include "console/Console.h"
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
    image.pixels.assign(image.width * image.height, TextColour(console.backgroundColour()));
    const Rgb background = TextColour(console.backgroundColour());
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const Cell& cell = text.cell(row, column);
            const auto glyph = Glyph8x16(cell.character);
            const Rgb ink = TextColour(cell.colour);
            for (int y = 0; y < 16; ++y) {
                Rgb* out = &image.pixels[((row - 1) * 16 + y) * image.width + (column - 1) * 8];
                for (int x = 0; x < 8; ++x)
                    out[x] = (glyph[y] >> (7 - x)) & 1 ? ink : background;
            }
        }
    }
    if (cursor == CursorShown::yes) {
        const int column = std::min(text.column(), 80);
        const Rgb ink = TextColour(text.colour());
        for (int y = 14; y < 16; ++y) {
            Rgb* out = &image.pixels[((text.row() - 1) * 16 + y) * image.width + (column - 1) * 8];
            for (int x = 0; x < 8; ++x)
                out[x] = ink;
        }
    }
}

void DrawGraphics(const Console& console, ScreenImage& image) {
    const GraphicsScreen& screen = console.graphicsScreen();
    image.width = GraphicsScreen::width;
    image.height = GraphicsScreen::height;
    image.pixels.resize(GraphicsScreen::width * GraphicsScreen::height);
    std::array<Rgb, 4> palette;
    for (int c = 0; c < 4; ++c)
        palette[c] = GraphicsColour(c, screen.background());
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = palette[screen.pixels()[i] & 3];
}

}  // namespace

Rgb TextColour(int colour) {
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
