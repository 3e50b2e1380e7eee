/*
 * Prints to a console whose key script is empty and checks where the text and the cursor end up.
 * Rows and columns count from 1. An item that does not fit the rest of its row moves whole to the
 * next one, and a line end on the last row scrolls the screen.
 */
#include <gtest/gtest.h>

#include "tests/support/ScriptedMachine.h"
#include "text/Failure.h"

namespace trimensa::testing {
namespace {

TEST(Printing, StaysOnTheLineUntilANewLine) {
    ScriptedMachine s("");
    s.console.print("AB");
    s.console.printNumber(-5.5f);
    s.console.print("C");
    EXPECT_EQ(s.row(1), "AB-5.5 C");
    s.console.newLine();
    EXPECT_EQ(s.console.cursorRow(), 2);
    EXPECT_EQ(s.console.cursorColumn(), 1);
}

// Column 75 leaves six columns of the 80: ten characters move down whole, while six just fit.
TEST(Printing, AnItemThatDoesNotFitStartsANewLine) {
    ScriptedMachine s("");
    s.console.locate(1, 75);
    s.console.print("0123456789");
    EXPECT_EQ(s.row(1), "");
    EXPECT_EQ(s.row(2), "0123456789");

    s.console.locate(5, 75);
    s.console.print("012345");  // exactly fills columns 75-80
    EXPECT_EQ(s.row(5), std::string(74, ' ') + "012345");
    s.console.newLine();  // the line is full: one line end moves just one row
    EXPECT_EQ(s.console.cursorRow(), 6);
}

// The X already takes up row 1, so the item starts on row 2 and breaks after 80 characters,
// leaving 20 for row 3.
TEST(Printing, ALongItemWrapsFromAFreshLine) {
    ScriptedMachine s("");
    s.console.print("X");
    s.console.print(std::string(100, 'a'));
    EXPECT_EQ(s.row(1), "X");
    EXPECT_EQ(s.row(2), std::string(80, 'a'));
    EXPECT_EQ(s.row(3), std::string(20, 'a'));
}

TEST(Printing, TabWritesBlanksInTheColourAndGoesToANewLineWhenPast) {
    ScriptedMachine s("");
    s.console.setColour(Colour::red);
    s.console.print("ABC");
    // The cursor stands at column 4, so columns 4 to 9 are filled with red blanks.
    s.console.tab(10);
    EXPECT_EQ(s.console.cursorColumn(), 10);
    EXPECT_EQ(s.console.textScreen().cell(1, 5).colour, 4);
    s.console.tab(5);
    EXPECT_EQ(s.console.cursorRow(), 2);
    EXPECT_EQ(s.console.cursorColumn(), 5);
    // Column 5 is where the cursor already is, which is not past it, so the row stays the same.
    s.console.tab(5);
    EXPECT_EQ(s.console.cursorRow(), 2);
}

TEST(Printing, PrintingPastTheLastRowScrollsTheScreen) {
    ScriptedMachine s("");
    for (int i = 1; i <= 25; ++i) {
        s.console.print("row" + std::to_string(i));
        // No line end after row25, as it would scroll row1 away before the first checks.
        if (i < 25)
            s.console.newLine();
    }
    EXPECT_EQ(s.row(1), "row1");
    EXPECT_EQ(s.row(25), "row25");
    s.console.newLine();
    EXPECT_EQ(s.row(1), "row2");
    EXPECT_EQ(s.row(24), "row25");
    EXPECT_EQ(s.row(25), "");
    EXPECT_EQ(s.console.cursorRow(), 25);
}

TEST(Printing, GraphicsTextIsFortyColumnsDrawnInColourThree) {
    ScriptedMachine s("");
    s.console.selectGraphicsScreen();
    s.console.setColour(Colour::yellow);  // no effect on the graphics screen's text
    s.console.locate(25, 1);
    s.console.print("F4");
    EXPECT_EQ(s.console.textScreen().columns(), 40);
    EXPECT_EQ(s.console.textScreen().cell(25, 1).colour, 3);
    int lit = 0;
    // Text row 25 covers pixel rows 192 to 199, (25 - 1) * 8 onwards, and two characters of eight
    // pixels cover columns 0 to 15. The loose bound below shows that glyphs were drawn without
    // fixing their shapes.
    for (int y = 192; y < 200; ++y) {
        for (int x = 0; x < 16; ++x)
            lit += s.console.graphicsScreen().at(x, y) == 3;
    }
    EXPECT_GT(lit, 10);
    // Column 41 is refused here because the graphics screen has 40 columns; the text screen above
    // takes column 75.
    EXPECT_THROW(s.console.locate(1, 41), ConsoleFailure);
}

TEST(Printing, LocateOutsideTheScreenIsAnIllegalFunctionCall) {
    ScriptedMachine s("");
    EXPECT_THROW(s.console.locate(26, 1), ConsoleFailure);
    EXPECT_THROW(s.console.locate(1, 0), ConsoleFailure);
    EXPECT_THROW(s.console.setColour(16, 0, 0), ConsoleFailure);
}

}  // namespace
}  // namespace trimensa::testing
