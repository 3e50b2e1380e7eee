/*
 * Sharing goes two ways here: FigureToShare turns the figure in memory into a name and the bytes
 * of a figure file, and PutSharedFigure puts such a pair on a drive. The second must not overwrite
 * a different figure unless told to, so its result says whether the figure was stored, was already
 * there or differs from the one there. The tests run it on real scratch folders and compare both
 * the file names and the bytes afterwards.
 */
#include "frontends/web/app/PageShare.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "files/FigureFile.h"
#include "tests/support/Figures.h"
#include "tests/support/ScratchFolder.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

using testing::MakeFigure;
using testing::ScratchFolder;
using Outcome = SharedFigurePut::Outcome;

// Three points and two lines, with points numbered from 1. The first test builds the same figure
// again and expects these exact bytes, so the two must be changed together.
const std::string shared =
    FigureFileBytes(MakeFigure({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{1, 2}, {2, 3}}));
// One point and no lines, so its bytes differ from those of shared.
const std::string other = FigureFileBytes(MakeFigure({{1, 2, 3}}, {}));

// Without a figure there is nothing to share. Until figureName is set the name is FIGURE; after
// that the drive and the extension are dropped, so A:CUBE.FIG is shared as CUBE.
TEST(PageShare, TheFigureInMemoryIsSharedUnderTheNameLoadTakes) {
    Console console;
    Program program(console);
    EXPECT_FALSE(FigureToShare(program));
    program.figure = MakeFigure({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{1, 2}, {2, 3}});
    EXPECT_EQ(FigureToShare(program)->name, "FIGURE");
    EXPECT_EQ(FigureToShare(program)->bytes, shared);
    program.figureName = "A:CUBE.FIG";
    EXPECT_EQ(FigureToShare(program)->name, "CUBE");
}

// One call of PutSharedFigure, always with the bytes of shared, on a drive that already holds
// SAME.FIG, cube.fig, CUBE1.FIG and LONGNAME.FIG.
struct PutCase {
    const char* what;
    const char* name;
    SharedFigureChoice choice;
    Outcome outcome;
    const char* loadName;
    const char* file;     // the drive's file Load reads under that name
    const char* newFile;  // the one file the drive holds afterwards that it did not, if any
};

TEST(PageShare, ALinksFigureNeverTakesTheNameOfAnotherWithoutBeingAsked) {
    using Choice = SharedFigureChoice;
    // When both are kept, a number is added to the name: CUBE1 is taken, so CUBE becomes CUBE2.
    // LONGNAME already fills the eight characters, so its last letter gives way and it becomes
    // LONGNAM1.
    const PutCase cases[] = {
        {"a free name", "NEW", Choice::ask, Outcome::stored, "NEW", "NEW.FIG", "NEW.FIG"},
        {"the name as a file name", "new.fig", Choice::ask, Outcome::stored, "NEW", "NEW.FIG",
         "NEW.FIG"},
        {"the same figure there", "SAME", Choice::ask, Outcome::alreadyThere, "SAME", "SAME.FIG",
         nullptr},
        {"another figure there", "cube", Choice::ask, Outcome::differs, "CUBE", "cube.fig",
         nullptr},
        {"another, replaced in its own file", "CUBE", Choice::replace, Outcome::stored, "CUBE",
         "cube.fig", nullptr},
        {"another, both kept", "CUBE", Choice::keepBoth, Outcome::stored, "CUBE2", "CUBE2.FIG",
         "CUBE2.FIG"},
        {"a long name, both kept", "LONGNAME", Choice::keepBoth, Outcome::stored, "LONGNAM1",
         "LONGNAM1.FIG", "LONGNAM1.FIG"},
        // A name beyond ASCII, as the link's UTF-8 gives it, is the code page's as an upload's
        // is: on the drive under the same UTF-8 name, and said so to the page.
        {"a name of the code page", "CAF\u00c9", Choice::ask, Outcome::stored, "CAF\u00c9",
         "CAF\u00c9.FIG", "CAF\u00c9.FIG"},
        {"eight characters of the code page", "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9",
         Choice::ask, Outcome::stored, "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9",
         "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9.FIG",
         "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9.FIG"},
    };
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder drive;
        drive.write("SAME.FIG", shared);
        drive.write("cube.fig", other);  // Load finds it as CUBE
        drive.write("CUBE1.FIG", other);
        drive.write("LONGNAME.FIG", other);
        // Taken before the call, so that newFile is the only name that may be added. This also
        // shows that a replacement goes into cube.fig and does not leave a CUBE.FIG beside it.
        std::set<std::string> expected = drive.names();
        if (c.newFile)
            expected.insert(c.newFile);
        const auto files = NewHostFileSystem();
        const SharedFigurePut put = PutSharedFigure(c.name, shared, c.choice, drive.path(), *files);
        EXPECT_EQ(put.outcome, c.outcome);
        EXPECT_EQ(put.name, c.loadName);
        EXPECT_EQ(drive.names(), expected);
        // Only differs leaves the other figure in place; after stored and alreadyThere the file
        // holds the shared bytes.
        EXPECT_EQ(drive.read(c.file), c.outcome == Outcome::differs ? other : shared);
    }
}

TEST(PageShare, ALinkWithABadNameOrNoFigureLeavesTheDriveAsItWas) {
    // The first five rows fail by their names though their bytes are a good figure: a space,
    // eleven characters, a path, a character outside the code page, and nothing at all. NOTES is a
    // good name, so there it is the bytes that are refused.
    const struct {
        const char* name;
        std::string bytes;
        const char* words;
    } cases[] = {
        {"my cube", shared, "is not a DOS name"},
        {"TOOLONGNAME", shared, "is not a DOS name"},
        {"../CUBE", shared, "is not a DOS name"},
        {"EURO\u20ac", shared, "is not a DOS name"},  // the code page has no euro sign
        {"", shared, "is not a DOS name"},
        {"NOTES", "these are my notes\r\n", "not a figure file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder drive;
        const auto files = NewHostFileSystem();
        try {
            // The drive is empty and the choice is replace, so no file already there can be the
            // cause of the refusal.
            PutSharedFigure(c.name, c.bytes, SharedFigureChoice::replace, drive.path(), *files);
            ADD_FAILURE() << "put on the drive";
        } catch (const ExitError& refused) {
            EXPECT_NE(refused.message.find(c.words), std::string::npos) << refused.message;
        }
        // Checked after the exception, so a file written before the refusal would show up here.
        EXPECT_TRUE(drive.names().empty());
    }
}

}  // namespace
}  // namespace trimensa
