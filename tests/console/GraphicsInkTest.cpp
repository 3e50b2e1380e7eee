/*
 * Checks a table of colour and background pairs against both lookups, the named ink and its RGB
 * value, so the two cannot drift apart for these pairs.
 */
#include "console/GraphicsInk.h"

#include <gtest/gtest.h>

#include "console/ScreenImage.h"

namespace trimensa {
namespace {

// The pixels, the terminal's picture and the SVG drawing all take the graphics colours from here.
TEST(GraphicsInk, ShowsColourZeroAsTheBackgroundAndOneToThreeInTheirBrightInks) {
    // Only colour 0 follows the background: on 14 it turns yellow. Colour 3 is white on 1 and on
    // 15 alike.
    const struct {
        int colour;
        int background;
        Colour ink;
        Rgb rgb;
    } cases[] = {
        {0, 0, Colour::black, {0x00, 0x00, 0x00}},
        {0, 1, Colour::blue, {0x00, 0x00, 0xAA}},
        {0, 14, Colour::yellow, {0xFF, 0xFF, 0x55}},
        {1, 1, Colour::lightCyan, {0x55, 0xFF, 0xFF}},
        {2, 1, Colour::lightMagenta, {0xFF, 0x55, 0xFF}},
        {3, 1, Colour::white, {0xFF, 0xFF, 0xFF}},
        {3, 15, Colour::white, {0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GraphicsInk(c.colour, c.background), c.ink) << c.colour << " on " << c.background;
        EXPECT_EQ(GraphicsColour(c.colour, c.background), c.rgb)
            << c.colour << " on " << c.background;
    }
}

}  // namespace
}  // namespace trimensa
