/*
 * Checks the text screen's contents as UTF-8 lines.
 */
#include "frontends/sdl/ScreenText.h"

#include <gtest/gtest.h>

#include "console/Console.h"

namespace trimensa {
namespace {

TEST(ScreenText, GivesTheRowsTrimmedInUtf8UpToTheLastWrittenOne) {
    Console console;
    console.selectTextScreen();
    console.print("Overflow in 1234  ");
    console.newLine();
    console.locate(4, 3);
    console.printChar(201);
    console.printChar(205);
    console.printChar(187);
    // Rows 2 and 3 are blank but keep their line ends; starting at column 3 leaves two leading
    // blanks, which are not trimmed.
    EXPECT_EQ(ScreenText(console), "Overflow in 1234\n\n\n  ╔═╗\n");
}

TEST(ScreenText, IsEmptyForABlankScreen) {
    Console console;
    console.selectTextScreen();
    EXPECT_EQ(ScreenText(console), "");
}

}  // namespace
}  // namespace trimensa
