/*
 * Draws lines and fills on a blank screen of 320 x 200 and checks them by single pixels and by
 * counting a colour. The counts also catch pixels painted where none belong.
 */
#include "console/GraphicsScreen.h"

#include <gtest/gtest.h>

namespace trimensa {
namespace {

// Both bounds are included, so rows 0 to 50 are 51 rows.
int CountColour(const GraphicsScreen& screen, int colour, int top = 0, int bottom = 199) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < GraphicsScreen::width; ++x)
            n += screen.at(x, y) == colour;
    }
    return n;
}

// Clamping moves the end point and so changes the slope: cut off at the edge instead, the first
// line would cross column 319 near row 60, not 20.
TEST(GraphicsScreen, LineEndsAreClampedColumnAndRowApart) {
    GraphicsScreen screen;
    screen.line(160, 100, 479, 20, 1);  // the right end comes to (319, 20)
    EXPECT_EQ(screen.at(160, 100), 1);
    EXPECT_EQ(screen.at(319, 20), 1);
    screen.clear();
    screen.line(260, 100, 260, -99, 1);
    EXPECT_EQ(screen.at(260, 0), 1);
    // Row -99 becomes 0, and rows 0 to 100 are 101 pixels.
    EXPECT_EQ(CountColour(screen, 1), 101);
    screen.clear();
    screen.line(479, 58, 479, 58, 2);  // one pixel, off the screen: drawn on its border
    EXPECT_EQ(screen.at(319, 58), 2);
    EXPECT_EQ(CountColour(screen, 2), 1);
}

TEST(GraphicsScreen, FillFloodsUpToTheBorderColourOnly) {
    GraphicsScreen screen;
    screen.line(0, 20, 319, 20, 1);  // other colours do not stop the fill
    screen.line(0, 50, 319, 50, 3);
    screen.fill(1, 1, 3, 3);
    EXPECT_EQ(CountColour(screen, 3, 0, 50), 320 * 51);
    EXPECT_EQ(CountColour(screen, 3, 51, 199), 0);
    // The old border is now colour 0 and stops a fill that paints 0 itself, which clears the rows
    // above it.
    screen.line(0, 50, 319, 50, 0);
    screen.fill(1, 1, 0, 0);
    EXPECT_EQ(CountColour(screen, 0), 320 * 200);
}

TEST(GraphicsScreen, FillStartingOnTheBorderPaintsNothing) {
    GraphicsScreen screen;
    screen.line(0, 0, 319, 0, 2);
    screen.fill(5, 0, 3, 2);
    EXPECT_EQ(CountColour(screen, 3), 0);
}

}  // namespace
}  // namespace trimensa
