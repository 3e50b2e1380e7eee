#include "console/ScreenText.h"

#include <gtest/gtest.h>

#include "console/Console.h"

namespace trimensa {
namespace {

// The window keeps the rows between written ones, the terminal drops them; both trim the
// trailing blanks and stop at the last written row.
TEST(ScreenText, GivesTheRowsTrimmedInUtf8UpToTheLastWrittenOne) {
    Console console;
    console.selectTextScreen();
    console.print("Overflow in 1234  ");
    console.newLine();
    console.locate(4, 3);
    console.printChar(201);
    console.printChar(205);
    console.printChar(187);
    console.locate(6, 1);
    console.printChar(0);  // drawn as a blank
    EXPECT_EQ(ScreenText(console.textScreen(), BlankRows::kept), "Overflow in 1234\n\n\n  ╔═╗\n");
    EXPECT_EQ(ScreenText(console.textScreen(), BlankRows::dropped), "Overflow in 1234\n  ╔═╗\n");
}

TEST(ScreenText, IsEmptyForABlankScreen) {
    Console console;
    console.selectTextScreen();
    EXPECT_EQ(ScreenText(console.textScreen(), BlankRows::kept), "");
    EXPECT_EQ(ScreenText(console.textScreen(), BlankRows::dropped), "");
}

}  // namespace
}  // namespace trimensa
