#include "frontends/term/BraillePicture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/GraphicsScreen.h"
#include "console/TextScreen.h"

namespace trimensa {
namespace {

constexpr PictureSize fullSize{160, 50};
constexpr PictureSize halfSize{80, 25};
constexpr char32_t blankBraille = U'\u2800';

class BraillePictureTest : public ::testing::Test {
  protected:
    BraillePictureTest() { text.reset(40, &screen); }

    void plot(int x, int y, int colour) { screen.line(x, y, x, y, colour); }
    void print(int row, int column, std::string_view characters) {
        text.locate(row, column);
        for (char c : characters)
            text.put(static_cast<std::uint8_t>(c));
    }
    const BraillePicture& draw(PictureSize size) {
        picture.draw(screen, text, size);
        return picture;
    }
    // The dots of a braille cell (0 for a blank).
    int dots(int row, int column) const {
        const char32_t c = picture.cell(row, column).character;
        return c == U' ' ? 0 : static_cast<int>(c - blankBraille);
    }
    int litCells() const {
        int count = 0;
        for (int row = 0; row < picture.size().rows; ++row) {
            for (int column = 0; column < picture.size().columns; ++column)
                count += dots(row, column) != 0;
        }
        return count;
    }

    GraphicsScreen screen;
    TextScreen text;
    BraillePicture picture;
};

TEST(BraillePictureSize, FullSizeOrTheLargestOfTheSameShapeThatFits) {
    struct Case {
        int columns, rows, expectedColumns, expectedRows;
    };
    for (const Case c : {Case{170, 55, 160, 50}, Case{160, 50, 160, 50}, Case{80, 25, 80, 25},
                         Case{100, 40, 100, 31}, Case{200, 30, 96, 30}, Case{159, 80, 159, 50}}) {
        const PictureSize size = BraillePictureSize(c.columns, c.rows);
        EXPECT_EQ(size.columns, c.expectedColumns) << c.columns << "x" << c.rows;
        EXPECT_EQ(size.rows, c.expectedRows) << c.columns << "x" << c.rows;
    }
}

TEST(FourByThreePictureSize, KeepsTheMonitorsShapeInCellsTwiceAsTallAsWide) {
    struct Case {
        int columns, rows;
        double aspect;
        int expectedColumns, expectedRows;
    };
    for (const Case c :
         {Case{80, 25, 2, 67, 25}, Case{120, 40, 2, 107, 40}, Case{170, 55, 2, 147, 55},
          Case{200, 80, 2, 160, 60}, Case{80, 40, 2, 80, 30}, Case{170, 55, 2.5, 160, 48}}) {
        const PictureSize size = FourByThreePictureSize(c.columns, c.rows, c.aspect);
        EXPECT_EQ(size.columns, c.expectedColumns) << c.columns << "x" << c.rows;
        EXPECT_EQ(size.rows, c.expectedRows) << c.columns << "x" << c.rows;
    }
}

// Under the drawing, at its left edge, one row after the other, whatever the picture's size.
TEST_F(BraillePictureTest, TheLegendsAreTheLastTwoRowsAtTheLeftEdge) {
    print(24, 1, "F1-MENU    F2-SCALE  F3-ROTATE");
    print(25, 1, "F4-COLOR   F5-HELP   F6-DEG/RAD");
    print(3, 1, "T R I M E N S A");
    for (const PictureSize size : {PictureSize{67, 25}, PictureSize{107, 40}, PictureSize{147, 55},
                                   PictureSize{160, 50}, PictureSize{160, 60}}) {
        draw(size);
        const std::string name = std::to_string(size.columns) + "x" + std::to_string(size.rows);
        EXPECT_EQ(picture.textRun(24).row, size.rows - 2) << name;
        EXPECT_EQ(picture.textRun(25).row, size.rows - 1) << name;
        EXPECT_EQ(picture.textRun(24).column, 0) << name;
        EXPECT_EQ(picture.textRun(25).column, 0) << name;
        EXPECT_EQ(picture.textRun(3).row, 2 * size.rows / 25) << name;  // where row 3 begins
    }
}

TEST_F(BraillePictureTest, AtFullSizeEachPixelIsOneDot) {
    plot(0, 0, 1);      // dot 1 of the first character
    plot(1, 3, 1);      // dot 8 of the first character
    plot(318, 198, 2);  // dot 3 of the last character
    plot(319, 199, 2);  // dot 8 of the last character
    draw(fullSize);
    EXPECT_EQ(dots(0, 0), 0x01 | 0x80);
    EXPECT_EQ(dots(49, 159), 0x04 | 0x80);
    EXPECT_EQ(picture.cell(0, 0).colour, 1);
    EXPECT_EQ(picture.cell(49, 159).colour, 2);
    EXPECT_EQ(litCells(), 2);
}

TEST_F(BraillePictureTest, ScaledDownADotIsSetWhenAnyPixelItCoversIsLit) {
    plot(3, 7, 1);  // at half size the dot covering pixels 2-3 of rows 6-7: dot 8
    plot(4, 0, 1);  // the next character's first dot
    draw(halfSize);
    EXPECT_EQ(dots(0, 0), 0x80);
    EXPECT_EQ(dots(0, 1), 0x01);
    EXPECT_EQ(litCells(), 2);
}

// The dots' pixel ranges are worked out once a size: a terminal resized back and forth gets
// each size's own dots.
TEST_F(BraillePictureTest, EachSizeHasItsOwnDotsWhenTheSizeChanges) {
    plot(3, 7, 1);
    for (int round = 0; round < 2; ++round) {
        draw(fullSize);
        EXPECT_EQ(dots(1, 1), 0x80);
        EXPECT_EQ(litCells(), 1);
        draw(halfSize);
        EXPECT_EQ(dots(0, 0), 0x80);
        EXPECT_EQ(litCells(), 1);
    }
}

TEST_F(BraillePictureTest, ACharacterTakesTheMostFrequentLitColourUnderIt) {
    screen.line(0, 0, 1, 0, 2);  // two pixels of colour 2
    plot(0, 3, 3);               // one of colour 3
    draw(fullSize);
    EXPECT_EQ(picture.cell(0, 0).colour, 2);
}

TEST_F(BraillePictureTest, TextIsARunOfCharactersAtItsRowAndNotDots) {
    print(24, 1, "F1-MENU    F2-SCALE  F3-ROTATE");
    print(1, 11, "SCALE? ");
    draw(fullSize);
    EXPECT_EQ(litCells(), 0);  // the glyphs' pixels are shown as the characters only

    const TextRun& legend = picture.textRun(24);
    EXPECT_EQ(legend.row, 47);  // the lower of its two rows: text in the lower half keeps down
    EXPECT_EQ(legend.column, 0);
    EXPECT_EQ(legend.textColumn, 1);
    EXPECT_EQ(legend.length, 30);
    const TextRun& prompt = picture.textRun(1);
    EXPECT_EQ(prompt.row, 0);
    EXPECT_EQ(prompt.column, 40);  // where text column 11 begins on the picture
    EXPECT_EQ(prompt.length, 6);   // the trailing blank is not part of it
    EXPECT_EQ(picture.textRun(2).length, 0);

    // The cursor after the prompt stands right after its characters.
    const BraillePicture::Position cursor = picture.textPosition(1, 18);
    EXPECT_EQ(cursor.row, 0);
    EXPECT_EQ(cursor.column, 47);

    draw(halfSize);
    EXPECT_EQ(picture.textRun(24).row, 23);
    EXPECT_EQ(picture.textRun(1).column, 20);
}

TEST_F(BraillePictureTest, LinesDrawnOverTextStayVisible) {
    print(25, 1, "F4-COLOR   F5-HELP   F6-DEG/RAD");
    screen.line(0, 197, 319, 197, 1);  // through the lower half of the legend's cells
    draw(fullSize);
    for (int column = 0; column < 160; ++column) {
        ASSERT_EQ(dots(48, column), 0) << column;
        ASSERT_EQ(dots(49, column), 0x02 | 0x10) << column;  // the line's dots, no glyph's
    }
}

}  // namespace
}  // namespace trimensa
