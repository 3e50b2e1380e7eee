// The help viewer: its menu, the answers that pick a file, leave or ask again, the pages of 22
// lines with their waits, the end-of-file message, and a file that cannot be opened.
#include <gtest/gtest.h>

#include "shell/Shell.h"
#include "tests/figure/FigureKeys.h"
#include "tests/help/HelpMachine.h"
#include "tests/support/Golden.h"

namespace trimensa::testing {
namespace {

const std::string endMessage = "END OF FILE, PRESS ANY KEY TO CONTINUE:";

void ExpectMenu(const Snapshot& menu) {
    ExpectScreen(menu, "help/screens/help-menu.txt");
    EXPECT_EQ(Colours(menu, 5, 1, 31), std::string(31, '7'));
    EXPECT_EQ(Colours(menu, 18, 1, 7), std::string(7, '7'));
    EXPECT_EQ(menu.cursorRow, 18);
    EXPECT_EQ(menu.cursorColumn, 8);
}

TEST(HelpViewer, ShowsItsMenuOnTheTextScreen) {
    HelpMachine m("{SNAP menu}");
    m.console.selectGraphicsScreen();
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    EXPECT_EQ(m.snap("menu").mode, "text");
    ExpectMenu(m.snap("menu"));
}

// 1 up to below 1.5 is the function keys, 1.5 up to below 2.5 the main menu; 2.5 up to below 3
// would round to a third file that does not exist, and shows the menu again like every other
// answer outside 1 to 3.
TEST(HelpViewer, TheAnswerPicksAFileOrAsksAgain) {
    const struct {
        const char* answer;
        const char* shown;  // row 1 of what follows, or nullptr for the menu again
    } cases[] = {
        {"1", "FUNCTION KEYS HERE"},
        {"1.4", "FUNCTION KEYS HERE"},
        {"1.5", "MAIN MENU HERE"},
        {"2", "MAIN MENU HERE"},
        {"2.4", "MAIN MENU HERE"},
        {"2.49", "MAIN MENU HERE"},
        {"0.9", nullptr},
        {"0", nullptr},
        {"", nullptr},
        {"3.1", nullptr},
        {"-2", nullptr},
        {"2.5", nullptr},
        {"2.9", nullptr},
        {"1E+30", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        HelpMachine m(Typed(c.answer) + "{SNAP next}");
        m.driveC.write("FUNC.HLP", "FUNCTION KEYS HERE\r\n");
        m.driveC.write("MAIN.HLP", "MAIN MENU HERE\r\n");
        EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
        if (c.shown) {
            EXPECT_EQ(Trimmed(m.snap("next"), 1), c.shown);
            EXPECT_EQ(Trimmed(m.snap("next"), 23), endMessage);
            EXPECT_TRUE(m.program.recoveryArmed);
        } else {
            ExpectMenu(m.snap("next"));
            EXPECT_FALSE(m.program.recoveryArmed) << "nothing was opened";
        }
        EXPECT_EQ(m.snap("next").filesOpen, 0);
    }
}

TEST(HelpViewer, ThreeReturnsToTheViewWithTheScreenCleared) {
    HelpMachine m("3{ENTER}");
    EXPECT_EQ(m.Run(), HelpEnded::returned);
    EXPECT_TRUE(m.program.recoveryArmed);
    EXPECT_EQ(m.console.filesOpen(), 0);
    EXPECT_EQ(m.console.textScreen().cell(5, 1).character, ' ') << "the screen is cleared";
}

TEST(HelpViewer, AnEmptyFileShowsOnlyTheEndOfFileMessage) {
    HelpMachine m("1{ENTER}{SNAP end}x{SNAP menu}");
    m.driveC.write("FUNC.HLP", "");
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    const Snapshot& end = m.snap("end");
    for (int row = 1; row <= 22; ++row)
        EXPECT_EQ(Trimmed(end, row), "") << row;
    EXPECT_EQ(Trimmed(end, 23), endMessage);
    EXPECT_EQ(Colours(end, 23, 1, 39), std::string(39, '4'));
    EXPECT_EQ(end.cursorRow, 23);
    EXPECT_EQ(end.cursorColumn, 40);
    EXPECT_EQ(end.filesOpen, 0);
    ExpectMenu(m.snap("menu"));
}

TEST(HelpViewer, TwentyTwoLinesAreOneFullPageThenTheMessageAlone) {
    HelpMachine m("2{ENTER}{SNAP page}x{SNAP end}");
    m.driveC.write("MAIN.HLP", NumberedLines(22));
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    const Snapshot& page = m.snap("page");
    for (int row = 1; row <= 22; ++row)
        EXPECT_EQ(Trimmed(page, row), "LINE " + std::to_string(row));
    EXPECT_EQ(Trimmed(page, 23), "");
    EXPECT_EQ(Colours(page, 1, 1, 6), "777777");
    EXPECT_EQ(page.filesOpen, 1);
    const Snapshot& end = m.snap("end");
    for (int row = 1; row <= 22; ++row)
        EXPECT_EQ(Trimmed(end, row), "") << row;
    EXPECT_EQ(Trimmed(end, 23), endMessage);
}

TEST(HelpViewer, TwentyThreeLinesGiveAPageOfOneLineUnderTheMessage) {
    HelpMachine m("2{ENTER}{SNAP page}x{SNAP second}");
    m.driveC.write("MAIN.HLP", NumberedLines(23));
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    EXPECT_EQ(Trimmed(m.snap("page"), 22), "LINE 22");
    const Snapshot& second = m.snap("second");
    EXPECT_EQ(Trimmed(second, 1), "LINE 23");
    for (int row = 2; row <= 22; ++row)
        EXPECT_EQ(Trimmed(second, row), "") << row;
    EXPECT_EQ(Trimmed(second, 23), endMessage);
}

// A key ends a page's wait; the keys that came with it are thrown away, so the next page waits
// again. The view keys are no keys here: they wait for the view.
TEST(HelpViewer, KeysThatComeInABurstEndOnlyOneWait) {
    HelpMachine m("1{ENTER}a{NOW}b{SNAP second}{F1}{F3}c{SNAP third}");
    m.driveC.write("FUNC.HLP", NumberedLines(45));
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    EXPECT_EQ(Trimmed(m.snap("second"), 1), "LINE 23");
    EXPECT_EQ(Trimmed(m.snap("third"), 1), "LINE 45");
    EXPECT_EQ(Trimmed(m.snap("third"), 23), endMessage);
    EXPECT_EQ(m.console.keyboard().takeRequest(), 1);
    EXPECT_EQ(m.console.keyboard().takeRequest(), 3);
}

// Lines are shown as they stand: a long one runs on into the next row, where the next line is
// written over it; control characters are glyphs; a last line needs no line end; the byte 1A
// ends the file.
TEST(HelpViewer, ShowsLinesAsTheyStand) {
    HelpMachine m("1{ENTER}{SNAP page}");
    m.driveC.write("FUNC.HLP", std::string(80, 'a') + std::string(20, 'b') +
                                   "\r\nNEXT\r\n\x01"
                                   "A\x07"
                                   "B\tC\nLF ALONE\r\nLAST"
                                   "\x1A"
                                   "HIDDEN");
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    const Snapshot& page = m.snap("page");
    EXPECT_EQ(Trimmed(page, 1), std::string(80, 'a'));
    EXPECT_EQ(Trimmed(page, 2), "NEXT" + std::string(16, 'b'));
    EXPECT_EQ(Trimmed(page, 3), "☺A•B○C");
    EXPECT_EQ(Trimmed(page, 4), "LF ALONE");
    EXPECT_EQ(Trimmed(page, 5), "LAST");
    EXPECT_EQ(Trimmed(page, 6), "");
    EXPECT_EQ(Trimmed(page, 23), endMessage);
    EXPECT_TRUE(page.sounds.empty());
}

// Files no one would write by hand still page through to their end and the menu.
TEST(HelpViewer, PagesThroughAnyFile) {
    std::string everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte += static_cast<char>(c);
    const std::string files[] = {
        std::string(5000, 'x'),
        std::string(300, '\n'),
        std::string(300, '\r'),
        everyByte + everyByte,
        "\x1A",
        std::string(1000, 'y') + "\r\n" + std::string(1000, '\t'),
    };
    for (const std::string& file : files) {
        HelpMachine m("1{ENTER}" + std::string(80, 'k') + "{SNAP after}");
        m.driveC.write("FUNC.HLP", file);
        EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
        EXPECT_EQ(m.snap("after").filesOpen, 0);
        EXPECT_EQ(Trimmed(m.snap("after"), 5), "WHICH DO YOU WISH HELP WITH....");
    }
}

TEST(HelpViewer, LooksInTheDataFolderWhenTheDriveHasNoHelpFile) {
    HelpMachine m("1{ENTER}{SNAP func}x2{ENTER}{SNAP main}");
    m.data.write("FUNC.HLP", "FROM THE DATA FOLDER\r\n");
    m.data.write("MAIN.HLP", "INSTALLED MAIN\r\n");
    m.driveC.write("main.hlp", "ON THE DRIVE\r\n");
    EXPECT_EQ(m.Run(), HelpEnded::keysUsedUp);
    EXPECT_EQ(Trimmed(m.snap("func"), 1), "FROM THE DATA FOLDER");
    EXPECT_EQ(Trimmed(m.snap("main"), 1), "ON THE DRIVE");
}

// The failure reaches the error handler with the step and the name it reports.
TEST(HelpViewer, AMissingFileIsTheErrorHandlersWithItsName) {
    for (const auto& [answer, name] : {std::pair{"1", "FUNC.HLP"}, std::pair{"2", "MAIN.HLP"}}) {
        HelpMachine m(Typed(answer) + "{SNAP missing}x");
        EXPECT_EQ(m.Run(), HelpEnded::failed);
        EXPECT_EQ(m.failure, failure::fileNotFound);
        EXPECT_EQ(m.program.step, Step::helpOpen);
        EXPECT_EQ(m.program.openingHelpFile, name);
        EXPECT_TRUE(m.program.recoveryArmed);
        EXPECT_EQ(ErrorRecovery(m.program, ConsoleFailure(m.failure)),
                  Continuation::viewAtScreenSetup);
        EXPECT_EQ(Trimmed(m.snap("missing"), 4),
                  std::string("HELP FILE (") + name + ") IS MISSING.");
    }
}

}  // namespace
}  // namespace trimensa::testing
