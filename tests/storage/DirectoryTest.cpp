/*
 * Checks how a host folder appears as a DOS directory, first as the list that Drives returns and
 * then as the text that Console prints. The fixture maps two scratch folders to drives A and C and
 * leaves B and D unmapped, so that missing drives can be told from empty ones. Each test fills the
 * folders before it asks for a listing. The same set of mixed names serves the listing, failure
 * and printing tests, so a change to it alters the expected results of all three.
 */
#include <gtest/gtest.h>

#include "console/Console.h"
#include "storage/Drives.h"
#include "tests/support/ScratchFolder.h"
#include "tests/text/FailureOf.h"

namespace trimensa {
namespace {

using testing::FailureOf;
using testing::ScratchFolder;
using Names = std::vector<std::string>;

class DirectoryTest : public ::testing::Test {
  protected:
    DirectoryTest() {
        map.folders[0] = a.path();
        map.folders[2] = c.path();
    }
    // Seven files that fit 8.3, in no particular order and case, and some that do not.
    void FillDriveA() const {
        for (const char* name :
             {"house.fig", "CUBE.FIG", "README", "Pyramid.Fig", "ZED.HLP", "A.B", "MAIN.HLP"}) {
            a.write(name, "x");
        }
        // Each breaks 8.3 in its own way: a stem of ten characters, no stem, two dots, an
        // extension of six, a blank, and the form of name a save gives its temporary.
        for (const char* name : {"longername.fig", ".hidden", "two.dots.x", "cube.figure",
                                 "with blank", ".trimensa-1-1.tmp"}) {
            a.write(name, "x");
        }
        // The name would fit 8.3, so its absence from the listings shows that folders are left out
        // by kind and not by name.
        std::filesystem::create_directory(a.path() / "SUBDIR");
    }

    ScratchFolder a;
    ScratchFolder c;
    DriveMap map;
};

TEST_F(DirectoryTest, ListsTheEightThreeNamesInNameOrderTwelveCharactersEach) {
    FillDriveA();
    Drives drives(map);
    // Names are put in upper case before sorting, so house.fig falls between CUBE and MAIN.
    EXPECT_EQ(drives.directory("A:*.*"),
              (Names{"A       .B  ", "CUBE    .FIG", "HOUSE   .FIG", "MAIN    .HLP", "PYRAMID .FIG",
                     "README      ", "ZED     .HLP"}));
    EXPECT_EQ(drives.directory("a:*.fig"), (Names{"CUBE    .FIG", "HOUSE   .FIG", "PYRAMID .FIG"}));
    // A pattern without a dot asks for an empty extension, which of the seven only README has.
    EXPECT_EQ(drives.directory("A:*"), (Names{"README      "}));
    // Five question marks take stems of up to five characters: A and HOUSE fit, while README with
    // six and PYRAMID with seven do not.
    EXPECT_EQ(drives.directory("A:?????.*"), (Names{"A       .B  ", "CUBE    .FIG", "HOUSE   .FIG",
                                                    "MAIN    .HLP", "ZED     .HLP"}));
    EXPECT_EQ(drives.openCount(), 0);
}

// Needs a host that tells case apart to hold two files; both become the same DOS name, which must
// not appear twice.
TEST_F(DirectoryTest, ANameHeldInTwoCasesIsListedOnce) {
    a.write("cube.fig", "x");
    a.write("CUBE.FIG", "x");
    Drives drives(map);
    EXPECT_EQ(drives.directory("A:*.*"), (Names{"CUBE    .FIG"}));
}

TEST_F(DirectoryTest, FailuresOfListing) {
    FillDriveA();
    std::filesystem::create_symlink(a.path() / "CUBE.FIG", c.path() / "LINK.FIG");
    std::filesystem::create_directory(c.path() / "SUB");
    Drives drives(map);
    // C holds only a symbolic link and a folder. Neither counts as a file, and an empty result is
    // reported as a failure, not as an empty list.
    EXPECT_EQ(FailureOf([&] { drives.directory("C:*.*"); }), failure::fileNotFound);
    EXPECT_EQ(FailureOf([&] { drives.directory("A:*.XYZ"); }), failure::fileNotFound);
    EXPECT_EQ(FailureOf([&] { drives.directory("B:*.*"); }), failure::diskNotReady);
    EXPECT_EQ(FailureOf([&] { drives.directory("D:*.*"); }), failure::diskNotReady);
    EXPECT_EQ(FailureOf([&] { drives.directory("E:*.*"); }), failure::diskNotReady);
    EXPECT_EQ(FailureOf([&] { drives.directory("A:../*.*"); }), failure::badFileName);

    // A drive mapped to a folder that does not exist fails differently from an unmapped one:
    // deviceIoError here, diskNotReady above.
    DriveMap gone = map;
    gone.folders[1] = a.path() / "NO-SUCH-FOLDER";
    Drives withGoneFolder(gone);
    EXPECT_EQ(FailureOf([&] { withGoneFolder.directory("B:*.*"); }), failure::deviceIoError);
}

TEST_F(DirectoryTest, WithoutADriveThePatternListsTheCurrentDrive) {
    c.write("ONLY.FIG", "x");
    Drives drives(map);
    EXPECT_EQ(drives.directory("*.*"), (Names{"ONLY    .FIG"}));
}

std::string Row(const Console& console, int row) {
    std::string text;
    for (int column = 1; column <= 80; ++column) {
        text += static_cast<char>(console.textScreen().cell(row, column).character);
    }
    return text;
}

TEST_F(DirectoryTest, TheConsolePrintsSixNamesToARowOneBlankApart) {
    FillDriveA();
    Console console(map);
    console.locate(5, 1);
    console.printDirectory("A:*.*");
    EXPECT_EQ(Row(console, 5),
              "A       .B   CUBE    .FIG HOUSE   .FIG MAIN    .HLP PYRAMID .FIG "
              "README         ");
    // Six entries of 12 with five blanks between them take 77 of the 80 columns, so the seventh
    // starts a new row.
    EXPECT_EQ(Row(console, 6), "ZED     .HLP" + std::string(68, ' '));
    EXPECT_EQ(console.cursorRow(), 7);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(DirectoryTest, SixNamesFillExactlyOneRow) {
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"})
        a.write(name, "x");
    Console console(map);
    console.locate(1, 1);
    console.printDirectory("A:*.*");
    std::string expected;  // 12 wide, one blank apart: 77 columns
    for (int n = 1; n <= 6; ++n) {
        expected += 'A';
        expected += std::to_string(n);
        // A two-character name is padded by 10 to reach 12, plus one separating blank except after
        // the last: 5 * 13 + 12 = 77.
        expected.append(n < 6 ? 11 : 10, ' ');
    }
    ASSERT_EQ(expected.size(), 77u);
    expected.resize(80, ' ');
    EXPECT_EQ(Row(console, 1), expected);
    EXPECT_EQ(Row(console, 2), std::string(80, ' '));
    // A full row ends with a single line advance; a second one would leave the cursor on row 3.
    EXPECT_EQ(console.cursorRow(), 2);
}

}  // namespace
}  // namespace trimensa
