#pragma once
// The screen as a person sees it, as RGB pixels: the text screen drawn with the 8x16 font at
// 640x400, the graphics screen at 320x200 in its palette. Snapshots, screenshots and the window
// all show this picture.

#include <array>
#include <cstdint>
#include <vector>

namespace trimensa {

class Console;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 text colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light
// grey, 8 dark grey, 9-15 their bright forms.
Rgb TextColour(int colour);

// The graphics screen's colours 0-3, as GraphicsInk shows them.
Rgb GraphicsColour(int colour, int background);

struct ScreenImage {
    // The text screen's picture, the larger of the two: 80x25 cells of 8x16 pixels.
    static constexpr int textWidth = 640;
    static constexpr int textHeight = 400;

    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row
};

// Draws the current screen. With CursorShown::yes the text screen gets the cursor's mark
// (CursorMarkOf), where and as the window and the page draw it.
enum class CursorShown { no, yes };
void DrawScreen(const Console& console, ScreenImage& image, CursorShown cursor = CursorShown::no);

}  // namespace trimensa
