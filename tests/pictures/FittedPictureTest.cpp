// Pictures brought to a size for thumbnails and icons: whole multiples repeat each pixel, a
// smaller size keeps a thin line in sight, another shape is fitted and centred on the fill.
#include <gtest/gtest.h>

#include "pictures/FittedPicture.h"

namespace trimensa::testing {
namespace {

const Rgb black{0, 0, 0}, cyan{0x55, 0xFF, 0xFF}, grey{9, 9, 9};

// 320 x 200 of black with one upright line of cyan at column 101.
ScreenImage UprightLine() {
    ScreenImage picture;
    picture.width = 320;
    picture.height = 200;
    picture.pixels.assign(320 * 200, black);
    for (int y = 0; y < 200; ++y)
        picture.pixels[y * 320 + 101] = cyan;
    return picture;
}

TEST(FittedPicture, WholeMultiplesRepeatEachPixel) {
    const ScreenImage source = UprightLine();
    const ScreenImage twice = FittedPicture(source, 640, 400, grey);
    for (int y = 0; y < 400; y += 3) {
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(twice.pixels[y * 640 + x], source.pixels[(y / 2) * 320 + x / 2]) << x;
    }
}

TEST(FittedPicture, ALineOnePixelWideStaysInSightWhenSmaller) {
    const ScreenImage small = FittedPicture(UprightLine(), 128, 80, grey);
    ASSERT_EQ(small.pixels.size(), 128U * 80);
    int lit = 0;
    for (int x = 0; x < 128; ++x)
        lit += small.pixels[40 * 128 + x].g > 0;
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, 2);
    EXPECT_GT(small.pixels[40 * 128 + 40].g + small.pixels[40 * 128 + 41].g, 90)
        << "column 101 of 320 falls into 40 and 41 of 128, two fifths of its light in all";
}

TEST(FittedPicture, AnotherShapeIsFittedAndCentredOnTheFill) {
    const ScreenImage square = FittedPicture(UprightLine(), 64, 64, grey);
    // 320 x 200 fitted into 64 x 64 is 64 x 40, 12 rows of fill above and below.
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(square.pixels[11 * 64 + x], grey);
        EXPECT_EQ(square.pixels[52 * 64 + x], grey);
        EXPECT_NE(square.pixels[12 * 64 + x], grey);
        EXPECT_NE(square.pixels[51 * 64 + x], grey);
    }
}

}  // namespace
}  // namespace trimensa::testing
