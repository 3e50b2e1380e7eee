#include "console/Font.h"

#include <gtest/gtest.h>

#include <bit>
#include <span>

namespace trimensa {
namespace {

// The number of separate runs of ink in one glyph row: two for a double-line stroke.
int StrokesInRow(std::uint8_t row) {
    int strokes = 0;
    for (int bit = 7; bit >= 0; --bit) {
        const bool ink = (row >> bit) & 1;
        const bool inkBefore = bit < 7 && ((row >> (bit + 1)) & 1);
        strokes += ink && !inkBefore;
    }
    return strokes;
}

template <std::size_t height>
void ExpectDoubleAndSingleBoxCorners(std::span<const std::uint8_t, height> (*glyph)(std::uint8_t)) {
    const auto doubleCorner = glyph(201);  // ╔
    const auto singleCorner = glyph(218);  // ┌
    EXPECT_FALSE(std::equal(doubleCorner.begin(), doubleCorner.end(), singleCorner.begin()));
    // The bottom row crosses the vertical strokes only: two for ╔, one for ┌; and ║ (186) has two.
    EXPECT_EQ(StrokesInRow(doubleCorner[height - 1]), 2);
    EXPECT_EQ(StrokesInRow(singleCorner[height - 1]), 1);
    EXPECT_EQ(StrokesInRow(glyph(186)[0]), 2);
    EXPECT_EQ(StrokesInRow(glyph(179)[0]), 1);
    // ═ (205) is two horizontal strokes: two rows full of ink, with a gap between.
    int fullRows = 0;
    for (std::uint8_t row : glyph(205))
        fullRows += row == 0xFF;
    EXPECT_EQ(fullRows, 2);
}

TEST(Font, DrawsTheDoubleLineBoxCharactersAsDoubleLines) {
    ExpectDoubleAndSingleBoxCorners<16>(&Glyph8x16);
    ExpectDoubleAndSingleBoxCorners<8>(&Glyph8x8);
}

TEST(Font, DrawsLettersAndLeavesTheBlankEmpty) {
    for (std::uint8_t blank : {std::uint8_t{0}, std::uint8_t{' '}}) {
        for (std::uint8_t row : Glyph8x16(blank))
            EXPECT_EQ(row, 0);
        for (std::uint8_t row : Glyph8x8(blank))
            EXPECT_EQ(row, 0);
    }
    int ink = 0;
    for (std::uint8_t row : Glyph8x16('A'))
        ink += std::popcount(row);
    EXPECT_GT(ink, 10);
    const auto a = Glyph8x16('A');
    const auto b = Glyph8x16('B');
    EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin()));
}

}  // namespace
}  // namespace trimensa
