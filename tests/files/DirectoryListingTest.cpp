// Directory end to end: the heading with the answer as typed, the names twelve wide and six to a
// row, an answer that names no drive, and a drive that lists nothing.
#include <gtest/gtest.h>

#include "tests/figure/FigureKeys.h"
#include "tests/support/Golden.h"

namespace trimensa::testing {
namespace {

const std::string prompt = "ENTER WHICH DIRECTORY YOU WISH: (A,B,C,D):";

ScriptOptions OnDrive(char letter, const std::filesystem::path& folder) {
    ScriptOptions options;
    options.drives[letter] = folder;
    return options;
}

TEST(DirectoryListing, ListsSevenFilesSixToARow) {
    ScratchFolder driveB;
    for (const char* name :
         {"CUBE.FIG", "house.fig", "PYRAMID.FIG", "README", "A.B", "ZZZZZZZZ.ZZZ", "MAIN.HLP"})
        driveB.write(name, "x");
    driveB.write("notes.text", "left out: no 8.3 name");
    const ScriptResult run = RunScript("7{SNAP asked}b{ENTER}{SNAP listed}{ENTER}{SNAP menu}",
                                       OnDrive('B', driveB.path()));

    const Snapshot& asked = run.snap("asked");
    EXPECT_EQ(Trimmed(asked, 1), prompt);
    EXPECT_EQ(Colours(asked, 1, 1, 42), std::string(42, '4'));
    EXPECT_EQ(asked.cursorColumn, 43);

    const Snapshot& listed = run.snap("listed");
    ExpectScreen(listed, "files/screens/directory.txt");
    EXPECT_EQ(Colours(listed, 1, 1, 39), std::string(39, '4'));
    EXPECT_EQ(listed.row(5).substr(65, 12), "README      ")
        << "README, blanks to eight, a blank for the point";
    EXPECT_EQ(Colours(listed, 5, 1, 77), std::string(77, 'e'));
    EXPECT_EQ(Colours(listed, 13, 1, 24), std::string(24, '4'));
    EXPECT_EQ(listed.cursorRow, 13);
    EXPECT_EQ(listed.cursorColumn, 25);

    EXPECT_EQ(Trimmed(run.snap("menu"), 1), "                     TRIMENSA  by Quintaro");
}

// Only the eight letters name a drive; any other answer is shown and the question comes again
// under the heading, in yellow, until one does.
TEST(DirectoryListing, AsksAgainUnderTheHeadingForAnAnswerThatNamesNoDrive) {
    ScratchFolder driveA;
    driveA.write("CUBE.FIG", "x");
    const ScriptResult run =
        RunScript("7E{ENTER}{SNAP again}A:{ENTER}{SNAP twice}A{ENTER}{SNAP listed}",
                  OnDrive('A', driveA.path()));
    const Snapshot& again = run.snap("again");
    EXPECT_EQ(Trimmed(again, 1), "====== DIRECTORY OF DISK DRIVE E ======");
    EXPECT_EQ(Trimmed(again, 5), prompt);
    EXPECT_EQ(Colours(again, 5, 1, 42), std::string(42, 'e'));
    EXPECT_EQ(again.sounds, (std::vector<std::pair<float, float>>{beepSound}))
        << "only the menu's beep";
    EXPECT_EQ(Trimmed(run.snap("twice"), 1), "====== DIRECTORY OF DISK DRIVE A: ======");

    const Snapshot& listed = run.snap("listed");
    EXPECT_EQ(Trimmed(listed, 1), "====== DIRECTORY OF DISK DRIVE A ======");
    EXPECT_EQ(Trimmed(listed, 5), "CUBE    .FIG");
}

// An empty drive, a drive without a disk and a folder that cannot be read alike.
TEST(DirectoryListing, ADriveThatListsNothingIsABadDisk) {
    ScratchFolder empty;
    ScratchFolder onlyHidden;
    onlyHidden.write(".hidden", "x");
    onlyHidden.write("long-name.fig", "x");
    for (const auto& [what, options, answer] :
         {std::tuple{"empty", OnDrive('A', empty.path()), "a"},
          std::tuple{"noDosNames", OnDrive('C', onlyHidden.path()), "C"},
          std::tuple{"noDisk", ScriptOptions{}, "D"}}) {
        SCOPED_TRACE(what);
        const ScriptResult run = RunScript(
            std::string("7") + answer + "{ENTER}{SNAP failed}{ENTER}{SNAP menu}", options);
        const Snapshot& failed = run.snap("failed");
        EXPECT_EQ(Trimmed(failed, 1),
                  std::string("====== DIRECTORY OF DISK DRIVE ") + answer + " ======");
        for (int row = 2; row <= 6; ++row)
            EXPECT_EQ(Trimmed(failed, row), "") << row;
        EXPECT_EQ(Trimmed(failed, 7), "ERROR -- (PROBALBLE CAUSE)...");
        EXPECT_EQ(Trimmed(failed, 8), "BAD DISK OR DIRECTORY.");
        EXPECT_EQ(Colours(failed, 8, 1, 22), std::string(22, 'e'));
        EXPECT_EQ(Trimmed(failed, 10), "PRESS ENTER TO CONTINUE:");
        EXPECT_EQ(Trimmed(failed, 11), "?");
        EXPECT_EQ(Trimmed(run.snap("menu"), 1), "                     TRIMENSA  by Quintaro");
    }
}

}  // namespace
}  // namespace trimensa::testing
