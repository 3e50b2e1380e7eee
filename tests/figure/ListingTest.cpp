// The point and line listings end to end: the boxed tables column for column and colour for
// colour, coordinates cut to six characters, and the pauses with and without "? ".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/figure/FigureKeys.h"
#include "tests/support/Golden.h"

namespace trimensa::testing {
namespace {

// The three points mix values that fit with values that are too long or need an exponent.
TEST(PointListing, ShowsTheTableWithCoordinatesCutToSixCharacters) {
    const ScriptResult run = RunScript(CreateKeys({
                                           {"-123.25", "1e10", ".5"},
                                           {"123456789", "-0.000001234", "3.14159"},
                                           {"0", "-7", "1234567"},
                                       }) +
                                       "21{SNAP list}");
    const Snapshot& list = run.snap("list");
    ExpectScreen(list, "figure/screens/point-listing.txt");
    // Three heading rows, three points, the border on row 7 and two empty rows put the prompt on
    // row 10. Its 13 characters and the "? " leave the cursor in column 16.
    EXPECT_EQ(list.cursorRow, 10);
    EXPECT_EQ(list.cursorColumn, 16);

    EXPECT_EQ(Colours(list, 1, 5, 38), std::string(34, '4'));
    EXPECT_EQ(Colours(list, 2, 5, 38), "4eeeee4eeeeeeee4eeeeeeee4eeeeeeee4");
    EXPECT_EQ(Colours(list, 3, 5, 38), "4ccccc4cccccccc4cccccccc4cccccccc4");
    EXPECT_EQ(Colours(list, 7, 5, 38), std::string(34, '4'));
    EXPECT_EQ(Colours(list, 10, 1, 15), std::string(15, '1'));
    // Values blue from where they start, separators red.
    EXPECT_EQ(Colours(list, 4, 8, 11), "1114");
    // The blue starts at the sign's place: column 13 for the minus of -123.2, column 22 for the
    // blank before 1E+10 and column 34 for the blank before .5. It runs on to the separator.
    EXPECT_EQ(Colours(list, 4, 13, 20), "11111114");
    EXPECT_EQ(Colours(list, 4, 22, 29), "11111114");
    EXPECT_EQ(Colours(list, 4, 34, 38), "11114");
    EXPECT_EQ(list.colourAt(4, 5), '4');
}

// 100 points fill four pages of 23, which is 92, and leave 8. The four Enters pass the four
// pauses, so the snapshot shows the final prompt.
TEST(PointListing, AlignsPointNumbersOnColumnNine) {
    const ScriptResult run =
        RunScript(CreateKeys(CountedPoints(100)) + "21{ENTER}{ENTER}{ENTER}{ENTER}{SNAP end}");
    const Snapshot& end = run.snap("end");
    // The last screen: point 100 above the bottom border, the final prompt on the last row.
    EXPECT_EQ(Trimmed(end, 25), "PRESS <ENTER>?");
    EXPECT_EQ(Trimmed(end, 22), "    ╚═════╧════════╧════════╧════════╝");
    EXPECT_EQ(Trimmed(end, 21), "    ║ 100 │    100 │   -100 │    200 ║");
    EXPECT_EQ(Trimmed(end, 20), "    ║  99 │     99 │    -99 │    198 ║");
    EXPECT_EQ(Trimmed(end, 14), "    ║  93 │     93 │    -93 │    186 ║");
    EXPECT_EQ(Trimmed(end, 13), "");  // the empty line after a pause
    EXPECT_EQ(Trimmed(end, 12), "PRESS <ENTER>?");
    EXPECT_EQ(Trimmed(end, 11), "    ║  92 │     92 │    -92 │    184 ║");

    const ScriptResult seven = RunScript(CreateKeys(CountedPoints(7)) + "21{SNAP list}");
    EXPECT_EQ(seven.snap("list").cells(10, 5, 11), "║   7 │");
}

// What tells a listing's pauses apart.
struct ListingKind {
    std::string name;
    std::string choice;  // the edit-menu key
    int pageRows;
    std::string prompt;  // as the row shows it
    int promptColumn;    // where the cursor waits after it
    // Creates only the kind being listed; lines can be entered without points.
    std::string Create(int entries) const {
        return choice == "1" ? CreateKeys(CountedPoints(entries))
                             : CreateKeys({}, CountedLines(entries));
    }
    // The number is right-aligned in four cells, so entry 23 gives "║  23 │", which fills columns
    // 5 to 11.
    std::string RowStart(int n) const {  // the first cells of entry n's row
        const std::string number = std::to_string(n);
        return "║" + std::string(4 - number.size(), ' ') + number + " │";
    }
};

// The point prompt ends in "? ", which moves the cursor two columns further than the line prompt
// does. A page of lines is also one row shorter.
const ListingKind pointKind{"points", "1", 23, "PRESS <ENTER>?", 16};
const ListingKind lineKind{"lines", "2", 22, "PRESS <ENTER>", 14};

// Lists the given number of entries and checks each prompt on the way. 47 points give 47 / 23 = 2
// pauses and one final prompt, so the snapshots are p1, p2 and p3, each followed by the Enter that
// moves on.
void ExpectPages(const ListingKind& kind, int entries) {
    const int pauses = entries / kind.pageRows;
    std::string keys = kind.Create(entries) + "2" + kind.choice;
    for (int prompt = 1; prompt <= pauses + 1; ++prompt)
        keys += "{SNAP p" + std::to_string(prompt) + "}{ENTER}";
    const ScriptResult run = RunScript(keys + "{SNAP after}");
    const std::string label = kind.name + " " + std::to_string(entries);

    for (int pause = 1; pause <= pauses; ++pause) {
        const Snapshot& snap = run.snap("p" + std::to_string(pause));
        const int row = snap.cursorRow;
        EXPECT_EQ(Trimmed(snap, row), kind.prompt) << label << " pause " << pause;
        EXPECT_EQ(snap.cursorColumn, kind.promptColumn) << label;
        // The colour tells a pause from the final prompt: f here, 1 at the end.
        EXPECT_EQ(snap.colourAt(row, 1), 'f') << label;
        // The last entry of the page stands right above the pause, entry 46 at the second pause of
        // the points.
        EXPECT_EQ(snap.cells(row - 1, 5, 11), kind.RowStart(pause * kind.pageRows)) << label;
    }
    const Snapshot& last = run.snap("p" + std::to_string(pauses + 1));
    const int row = last.cursorRow;
    EXPECT_EQ(Trimmed(last, row), kind.prompt) << label << " final";
    EXPECT_EQ(last.cursorColumn, kind.promptColumn) << label;
    EXPECT_EQ(last.colourAt(row, 1), '1') << label;
    EXPECT_EQ(Trimmed(last, row - 1), "") << label;
    EXPECT_EQ(Trimmed(last, row - 2), "") << label;
    EXPECT_EQ(last.cells(row - 3, 5, 11), "╚═════╧") << label;
    if (entries % kind.pageRows == 0 && entries > 0) {
        // A full last page: the pause, its empty line, then at once the border and final prompt.
        EXPECT_EQ(Trimmed(last, row - 4), "") << label;
        EXPECT_EQ(Trimmed(last, row - 5), kind.prompt) << label;
    } else if (entries > 0) {
        EXPECT_EQ(last.cells(row - 4, 5, 11), kind.RowStart(entries)) << label;
    }
    // The Enter at the final prompt leads straight back to the edit menu, so no further pause was
    // waiting.
    EXPECT_EQ(Trimmed(run.snap("after"), 11), "ENTER CHOICE »") << label;
}

// The counts lie on both sides of one and two full pages. 22 is one short of a page for points but
// exactly a page for lines.
TEST(Listings, PauseAfterEveryFullPage) {
    for (int entries : {0, 1, 22, 23, 24, 46, 47})
        ExpectPages(pointKind, entries);
    for (int entries : {0, 21, 22, 23, 44, 45})
        ExpectPages(lineKind, entries);
}

// The bottom border follows the headings on row 4, and no pause comes before the final prompt.
TEST(Listings, WithNothingToListShowTheFrameAndTheFinalPrompt) {
    const ScriptResult run = RunScript(CreateKeys({}) + "21{SNAP points}{ENTER}2{SNAP lines}");
    const Snapshot& points = run.snap("points");
    EXPECT_EQ(Trimmed(points, 4), "    ╚═════╧════════╧════════╧════════╝");
    EXPECT_EQ(Trimmed(points, 7), "PRESS <ENTER>?");
    EXPECT_EQ(points.cursorColumn, 16);
    const Snapshot& lines = run.snap("lines");
    EXPECT_EQ(Trimmed(lines, 1), "    ╔═════╤═════╤═════╗");
    EXPECT_EQ(Trimmed(lines, 4), "    ╚═════╧═════╧═════╝");
    EXPECT_EQ(Trimmed(lines, 7), "PRESS <ENTER>");
    EXPECT_EQ(lines.cursorRow, 7);
    EXPECT_EQ(lines.cursorColumn, 14);
}

// Whole numbers are not cut. One that is too wide for its cell grows to the left, over the
// separator before it.
TEST(LineListing, ShowsWholeNumbersInFullRightAligned) {
    const ScriptResult run =
        RunScript(CreateKeys({}, {{"1", "2"}, {"-32768", "999"}, {"0", "-7"}, {"12", "32767"}}) +
                  "22{SNAP list}");
    const Snapshot& list = run.snap("list");
    ExpectScreen(list, "figure/screens/line-listing.txt");
    EXPECT_EQ(Trimmed(list, 5), "    ║   2-32768 │ 999 ║");  // six characters cover the separator
    EXPECT_EQ(Trimmed(list, 7), "    ║   4 │  12 32767 ║");  // TO covers the separator

    EXPECT_EQ(Colours(list, 2, 5, 23), "4eeeee4eeeee4eeeee4");
    EXPECT_EQ(Colours(list, 3, 5, 23), "4ccccc4ccccc4ccccc4");
    // A number ends two columns before its separator, so the last digit and the blank after it are
    // blue and the separator is red.
    for (int separator : {11, 17, 23})
        EXPECT_EQ(Colours(list, 4, separator - 2, separator), "114");
    // -32768 starts in column 10, so the separator's place in column 11 is blue here as well.
    EXPECT_EQ(Colours(list, 5, 10, 17), "11111114");
    EXPECT_EQ(list.colourAt(4, 5), '4');
    EXPECT_EQ(Colours(list, 11, 1, 13), std::string(13, '1'));
}

}  // namespace
}  // namespace trimensa::testing
