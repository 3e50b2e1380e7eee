// Change point and change line end to end: the range row, the numbers they accept or refuse, the
// old values and the new ones stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/figure/FigureKeys.h"

namespace trimensa::testing {
namespace {

using Sounds = std::vector<std::pair<float, float>>;

// Twelve points (k, -k, 2k) and three lines, then the edit menu with choice 3 for points.
const std::string twelvePoints = CreateKeys(CountedPoints(12), CountedLines(3)) + "23";
// The same figure with choice 3 for lines (after the line listing).
const std::string threeLines = CreateKeys(CountedPoints(12), CountedLines(3)) + "22{ENTER}3";

// No listing has been shown yet, so choice 3 asks for a point. The 7 is typed without Enter, which
// leaves the question on the screen for the second snapshot.
TEST(ChangePoint, AsksForTheNumberInsideTheRange) {
    const ScriptResult run = RunScript(twelvePoints + "{SNAP ask}7{SNAP typed}");
    const Snapshot& ask = run.snap("ask");
    EXPECT_EQ(Trimmed(ask, 1), "RANGE OF POINTS --  1 , 12");
    EXPECT_EQ(Colours(ask, 1, 1, 26), std::string(26, '4'));
    EXPECT_EQ(Trimmed(ask, 2), "");
    EXPECT_EQ(Trimmed(ask, 3), "");
    EXPECT_EQ(Trimmed(ask, 4), "Enter point number to change »");
    EXPECT_EQ(Colours(ask, 4, 1, 30), std::string(29, '7') + "e");
    EXPECT_EQ(ask.cursorRow, 4);
    // The mark stands in column 30 and column 31 stays blank, so the answer starts in column 32.
    EXPECT_EQ(ask.cursorColumn, 32);
    EXPECT_EQ(run.snap("typed").colourAt(4, 32), '1');
}

struct ChosenPoint {
    std::string typed;
    int point;
};

// Point k holds (k, -k, 2k), so the old values show which point was chosen. 11.5 becomes 12 and
// must show 12, -12 and 24; 2.5 becomes 3 because halves go up.
TEST(ChangePoint, RoundsAnAcceptedNumberAndShowsTheOldValues) {
    const std::vector<ChosenPoint> cases = {
        {"1", 1}, {"12", 12}, {"11.5", 12}, {"1.4", 1}, {"2.5", 3}};
    for (const ChosenPoint& chosen : cases) {
        const ScriptResult run =
            RunScript(twelvePoints + "{SNAP ask}" + Typed(chosen.typed) + "{SNAP old}");
        const Snapshot& old = run.snap("old");
        const std::string k = std::to_string(chosen.point);
        EXPECT_EQ(Trimmed(old, 1), "OLD X- " + k) << chosen.typed;
        // The minus sign takes the place of the blank that a positive number has in front of it:
        // "OLD X- 3" but "OLD Y--3".
        EXPECT_EQ(Trimmed(old, 2), "OLD Y--" + k) << chosen.typed;
        EXPECT_EQ(Trimmed(old, 3), "OLD Z- " + std::to_string(2 * chosen.point)) << chosen.typed;
        EXPECT_EQ(old.colourAt(1, 1), '4');
        for (int row = 4; row <= 6; ++row)
            EXPECT_EQ(Trimmed(old, row), "") << chosen.typed;
        EXPECT_EQ(Trimmed(old, 7), "NEW X COORDINATE »") << chosen.typed;
        EXPECT_EQ(Colours(old, 7, 1, 18), std::string(17, '2') + "e");
        EXPECT_EQ(old.cursorRow, 7);
        EXPECT_EQ(old.cursorColumn, 19);
        // Sounds are counted from the previous snapshot, so this covers only the time since the
        // number was asked for.
        EXPECT_TRUE(old.sounds.empty()) << chosen.typed;
    }
}

// The range check sees the number as typed. 0.9 would round to 1 and 12.4 to 12, both valid
// points, yet both are refused. Enter alone counts as 0 and is refused too.
TEST(ChangePoint, RefusesNumbersOutsideTheRangeBeforeRounding) {
    for (const std::string typed : {"0", "0.9", "12.4", "13", "-1", "", "1e30"}) {
        const ScriptResult run =
            RunScript(twelvePoints + "{SNAP ask}" + Typed(typed) + "{SNAP after}1{SNAP list}");
        const Snapshot& after = run.snap("after");
        // The refusal tone comes first; the two beeps after it belong to the edit menu being drawn
        // again.
        EXPECT_EQ(after.sounds, (Sounds{refusalSound, beepSound, beepSound})) << typed;
        EXPECT_EQ(Trimmed(after, 11), "ENTER CHOICE »")
            << typed;  // back at the edit menu, no old values
        const Snapshot& list = run.snap("list");
        for (int k = 1; k <= 12; ++k) {
            const std::string n = std::to_string(k);
            // Point k is listed on row 3 + k, below three heading rows. Its X must still be k, in
            // seven cells and a blank, so the 1 typed after the refusal was taken by the menu and
            // not stored as a coordinate.
            EXPECT_EQ(list.cells(3 + k, 12, 19), std::string(7 - n.size(), ' ') + n + " ") << typed;
        }
    }
}

// X gets 0 from Enter alone. Y refuses "abc" on row 9 and takes -123.25 on row 10, which moves the
// Z question down to row 11.
TEST(ChangePoint, StoresAllThreeNewValuesAndEnterAloneIsZero) {
    const ScriptResult run = RunScript(
        twelvePoints + Typed("2") + "{SNAP x}" + Typed("") + "{SNAP y}" + Typed("abc") +
        "{SNAP redo}" + Typed("-123.25") + "{SNAP z}" + Typed("1e10") + "{SNAP menu}1{SNAP list}");
    EXPECT_EQ(Trimmed(run.snap("y"), 8), "NEW Y COORDINATE »");
    EXPECT_EQ(run.snap("y").colourAt(8, 18), 'e');
    EXPECT_EQ(Trimmed(run.snap("redo"), 9), "?Redo from start");
    EXPECT_EQ(Trimmed(run.snap("z"), 11), "NEW Z COORDINATE »");
    EXPECT_EQ(Trimmed(run.snap("menu"), 11), "ENTER CHOICE »");
    const Snapshot& list = run.snap("list");
    // The listing shows -123.25 cut to six characters. The rows of points 1 and 3 prove that only
    // the chosen point was written.
    EXPECT_EQ(list.cells(5, 5, 38), "║   2 │      0 │ -123.2 │  1E+10 ║");
    EXPECT_EQ(list.cells(4, 5, 38), "║   1 │      1 │     -1 │      2 ║");
    EXPECT_EQ(list.cells(6, 5, 38), "║   3 │      3 │     -3 │      6 ║");
}

// With no points the range runs from 1 to 0 and holds no number, so even 1 is refused.
TEST(ChangePoint, RefusesEveryNumberWithNoPoints) {
    for (const std::string typed : {"1", "0", ""}) {
        const ScriptResult run =
            RunScript(CreateKeys({}) + "23{SNAP ask}" + Typed(typed) + "{SNAP after}");
        EXPECT_EQ(Trimmed(run.snap("ask"), 1), "RANGE OF POINTS --  1 , 0");
        EXPECT_EQ(run.snap("after").sounds, (Sounds{refusalSound, beepSound, beepSound})) << typed;
    }
}

// threeLines passes through the line listing first, because choice 3 changes the kind that was
// listed last.
TEST(ChangeLine, AsksForTheLineAndShowsItsOldEndpoints) {
    const ScriptResult run = RunScript(threeLines + "{SNAP ask}2.5{SNAP typed}{ENTER}{SNAP old}" +
                                       Typed("0") + "{SNAP to}");
    const Snapshot& ask = run.snap("ask");
    EXPECT_EQ(Trimmed(ask, 1), "RANGE OF LINES --  1 , 3");
    EXPECT_EQ(Colours(ask, 1, 1, 24), std::string(24, '4'));
    EXPECT_EQ(Trimmed(ask, 4), "Enter line number to change »");
    EXPECT_EQ(Colours(ask, 4, 1, 29), std::string(28, '7') + "e");
    EXPECT_EQ(ask.cursorRow, 4);
    EXPECT_EQ(ask.cursorColumn, 31);
    EXPECT_EQ(run.snap("typed").colourAt(4, 31), '1');

    const Snapshot& old = run.snap("old");  // 2.5 chooses line 3: from 3 to 4
    EXPECT_EQ(Trimmed(old, 1), "OLD FROM- 3");
    EXPECT_EQ(Trimmed(old, 2), "OLD TO- 4");
    EXPECT_EQ(Colours(old, 1, 1, 11), std::string(11, '4'));
    for (int row = 3; row <= 5; ++row)
        EXPECT_EQ(Trimmed(old, row), "");
    EXPECT_EQ(Trimmed(old, 6), "NEW FROM POINT # »");
    EXPECT_EQ(Colours(old, 6, 1, 18), std::string(17, '2') + "e");
    EXPECT_EQ(old.cursorColumn, 19);

    const Snapshot& to = run.snap("to");
    EXPECT_EQ(Trimmed(to, 6), "NEW FROM POINT # »0");
    // An endpoint is typed in yellow, while the line number above was typed in blue.
    EXPECT_EQ(to.colourAt(6, 19), 'e');
    EXPECT_EQ(Trimmed(to, 7), "NEW TO POINT # »");
    EXPECT_EQ(Colours(to, 7, 1, 16), std::string(15, '2') + "e");
    EXPECT_EQ(to.cursorRow, 7);
    EXPECT_EQ(to.cursorColumn, 17);
}

struct NewEndpoints {
    std::string from, to;
    std::string listedRow;  // columns 5 to 23 of line 2 in the listing
};

// Endpoints are not checked against the points: 999 is stored though the figure has only 12.
// -32768 needs six characters and so covers the separator after the line number; 2.5 is stored as
// 3.
TEST(ChangeLine, StoresAnySixteenBitEndpoints) {
    const std::vector<NewEndpoints> cases = {
        {"0", "-5", "║   2 │   0 │  -5 ║"},
        {"999", "", "║   2 │ 999 │   0 ║"},
        {"-32768", "2.5", "║   2-32768 │   3 ║"},
    };
    for (const NewEndpoints& endpoints : cases) {
        const ScriptResult run = RunScript(threeLines + Typed("2") + Typed(endpoints.from) +
                                           Typed(endpoints.to) + "2{SNAP list}");
        const Snapshot& list = run.snap("list");
        EXPECT_EQ(list.cells(5, 5, 23), endpoints.listedRow) << endpoints.from;
        EXPECT_EQ(list.cells(4, 5, 23), "║   1 │   1 │   2 ║") << endpoints.from;
        EXPECT_EQ(list.cells(6, 5, 23), "║   3 │   3 │   4 ║") << endpoints.from;
    }
}

// The question stands on row 6. 40000 is above 32767, which puts "Overflow" on row 7 and the redo
// message on row 8; "abc" is then typed on row 9 and refused on row 10. The 7 that follows still
// answers FROM.
TEST(ChangeLine, AsksAgainForAnEndpointThatIsNoSixteenBitNumber) {
    const ScriptResult run =
        RunScript(threeLines + Typed("1") + Typed("40000") + "{SNAP overflow}" + Typed("abc") +
                  "{SNAP redo}" + Typed("7") + Typed("8") + "2{SNAP list}");
    const Snapshot& overflow = run.snap("overflow");
    EXPECT_EQ(Trimmed(overflow, 7), "Overflow");
    EXPECT_EQ(Trimmed(overflow, 8), "?Redo from start");
    EXPECT_EQ(Trimmed(run.snap("redo"), 10), "?Redo from start");
    EXPECT_EQ(run.snap("list").cells(4, 5, 23), "║   1 │   7 │   8 ║");
}

TEST(ChangeLine, RefusesNumbersOutsideTheRangeBeforeRounding) {
    for (const std::string typed : {"0", "0.4", "3.4", "4", "-2", ""}) {
        const ScriptResult run =
            RunScript(threeLines + "{SNAP ask}" + Typed(typed) + "{SNAP after}");
        const Snapshot& after = run.snap("after");
        EXPECT_EQ(after.sounds, (Sounds{refusalSound, beepSound, beepSound})) << typed;
        EXPECT_EQ(Trimmed(after, 11), "ENTER CHOICE »") << typed;
    }
}

}  // namespace
}  // namespace trimensa::testing
