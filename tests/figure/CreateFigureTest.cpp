// Create figure end to end: the two entry forms as the user sees them, the answers they take or
// refuse, appending, and the full tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/figure/FigureKeys.h"
#include "tests/support/Golden.h"

namespace trimensa::testing {
namespace {

// The point listing reached from the main menu after a Create figure.
constexpr std::string_view listPoints = "21";
// The first 2 opens the edit menu from the main menu, the second lists the lines.
constexpr std::string_view listLines = "22";

// Each snapshot is taken while a question waits, before its answer is typed, so it shows the form
// as the user meets it.
TEST(PointEntryForm, DrawsTheBoxTheNumberAndTheThreeQuestions) {
    const ScriptResult run =
        RunScript("1{SNAP x}5{ENTER}{SNAP y}6{ENTER}{SNAP z}7{ENTER}{SNAP next}");

    const Snapshot& x = run.snap("x");
    ExpectScreen(x, "figure/screens/point-entry.txt");
    EXPECT_EQ(Colours(x, 1, 1, 42), std::string(42, '4'));
    EXPECT_EQ(Colours(x, 2, 1, 42), "4" + std::string(40, '1') + "4");
    EXPECT_EQ(Colours(x, 3, 1, 42), std::string(42, '4'));
    // The seven cells of "POINT #" have one colour, the blank and the number after them another.
    EXPECT_EQ(Colours(x, 10, 1, 9), "7777777ff");
    EXPECT_EQ(Colours(x, 12, 1, 15), std::string(14, '4') + "e");
    EXPECT_EQ(x.cursorRow, 12);
    EXPECT_EQ(x.cursorColumn, 17);

    const Snapshot& y = run.snap("y");
    EXPECT_EQ(Trimmed(y, 12), "X-COORDINATE  » 5");
    EXPECT_EQ(y.colourAt(12, 17), '7');
    EXPECT_EQ(Trimmed(y, 13), "Y-COORDINATE  »");
    EXPECT_EQ(y.colourAt(13, 15), 'e');
    EXPECT_EQ(y.cursorRow, 13);
    EXPECT_EQ(y.cursorColumn, 17);

    const Snapshot& z = run.snap("z");
    EXPECT_EQ(Trimmed(z, 14), "Z-COORDINATE »");
    // This question has one blank fewer before its mark than X and Y have, yet the answer still
    // starts in column 17, below the other two.
    EXPECT_EQ(Colours(z, 14, 1, 14), std::string(13, '4') + "e");
    EXPECT_EQ(z.cursorRow, 14);
    EXPECT_EQ(z.cursorColumn, 17);

    // The next point is asked over the previous one; the blanks after the mark clear its answer.
    const Snapshot& next = run.snap("next");
    EXPECT_EQ(Trimmed(next, 10), "POINT # 2");
    EXPECT_EQ(Trimmed(next, 12), "X-COORDINATE  »");
    EXPECT_EQ(next.cursorRow, 12);
    EXPECT_EQ(next.cursorColumn, 17);
}

// A q at the first X question ends the points with none entered and brings up the line form.
TEST(LineEntryForm, DrawsTheBoxTheNumberAndBothQuestions) {
    const ScriptResult run =
        RunScript("1q{ENTER}{SNAP from}4{SNAP typed}{ENTER}{SNAP to}9{SNAP toTyped}");

    const Snapshot& from = run.snap("from");
    EXPECT_EQ(Trimmed(from, 1), "╔════════════════════════════════════════╗");
    EXPECT_EQ(from.cells(2, 1, 42), "║    Type -Q- or -Quit- to end lines     ║");
    EXPECT_EQ(Colours(from, 2, 1, 42), "4" + std::string(40, '1') + "4");
    EXPECT_EQ(Trimmed(from, 10), "LINE # 1");
    EXPECT_EQ(Colours(from, 10, 1, 8), "777777ff");
    EXPECT_EQ(Trimmed(from, 12), "FROM POINT #  »");
    EXPECT_EQ(Colours(from, 12, 1, 15), std::string(14, '4') + "e");
    EXPECT_EQ(from.cursorRow, 12);
    // The FROM answer starts right after the mark in column 15. The TO answer below leaves one
    // blank after its mark in column 13 and starts in column 15.
    EXPECT_EQ(from.cursorColumn, 16);
    EXPECT_EQ(run.snap("typed").colourAt(12, 16), 'e');  // typed in yellow from column 16

    const Snapshot& to = run.snap("to");
    EXPECT_EQ(Trimmed(to, 13), "TO POINT #  »");
    EXPECT_EQ(Colours(to, 13, 1, 13), std::string(12, '4') + "e");
    EXPECT_EQ(to.cursorRow, 13);
    EXPECT_EQ(to.cursorColumn, 15);
    EXPECT_EQ(run.snap("toTyped").colourAt(13, 15), 'e');
}

// Only the first character after leading blanks counts, in either case, so "  q" and "qwerty" end
// the points as well.
TEST(CreateFigure, EndsThePointsOnlyForAnswersBeginningWithQ) {
    // One point, then the answer; a second Create figure shows how many points there are.
    const std::vector<std::string> quits = {"q", "Q", "quit", "Quit", "QUIT", "  q", "qwerty"};
    for (const std::string& answer : quits) {
        const ScriptResult run = RunScript("1" + PointKeys({{"5", "6", "7"}}) + Typed(answer) +
                                           "{SNAP lines}" + Typed("q") + "1{SNAP again}");
        EXPECT_EQ(Trimmed(run.snap("lines"), 2), "║    Type -Q- or -Quit- to end lines     ║")
            << answer;
        // One point was entered before the answer. Number 2 here shows that the answer was not
        // stored as a point of its own.
        EXPECT_EQ(Trimmed(run.snap("again"), 10), "POINT # 2") << answer;
    }
}

// Both phases are ended at once, so the figure has neither points nor lines, but it exists and can
// be edited.
TEST(CreateFigure, QAtTheFirstQuestionsLeavesAnEmptyFigurePresent) {
    const ScriptResult run = RunScript(CreateKeys({}) + "{SNAP menu}2{SNAP edit}");
    // Edit is available: the menu took the key 2 without the refusal tone.
    EXPECT_EQ(run.snap("menu").colourAt(10, 6), '7');
    EXPECT_EQ(Trimmed(run.snap("edit"), 11), "ENTER CHOICE »");
}

// An answer to the X question and the X it leaves in the listing. An empty listedCell marks an
// answer that is refused and asked again.
struct XAnswer {
    std::string typed;
    std::string listedCell;  // columns 12 to 19 of the point's row
};

// X takes the number at the start of the text and ignores the rest, so "  -2.5e1z" gives -25.
// "-Q-" begins with a minus sign and not with Q, so it is stored as 0 and does not end the points.
TEST(PointEntryForm, ReadsTheXAnswerAsTheNumberAtItsStart) {
    const std::vector<XAnswer> cases = {
        {"12abc", "     12 "}, {"abc", "      0 "},       {"", "      0 "},
        {"-Q-", "      0 "},   {"  -2.5e1z", "    -25 "}, {"7,5x", ""},  // a comma asks again
    };
    for (const XAnswer& answer : cases) {
        // The Enter after the 1 belongs to the main menu's key. Without it, the Enter of the empty
        // answer would be taken as that one and X would stay unanswered.
        std::string keys = "1{ENTER}" + Typed(answer.typed);
        if (answer.listedCell.empty())
            keys += "{SNAP redo}" + Typed("8");
        // Y and Z get 1 each, then one q ends the points and the other ends the lines.
        keys += Typed("1") + Typed("1") + Typed("q") + Typed("q") + std::string(listPoints) +
                "{SNAP list}";
        const ScriptResult run = RunScript(keys);
        if (answer.listedCell.empty()) {
            EXPECT_EQ(Trimmed(run.snap("redo"), 13), "?Redo from start");
            EXPECT_EQ(run.snap("list").cells(4, 12, 19), "      8 ");
        } else {
            EXPECT_EQ(run.snap("list").cells(4, 12, 19), answer.listedCell) << answer.typed;
        }
        EXPECT_EQ(run.snap("list").cells(5, 5, 11), "╚═════╧") << answer.typed;  // one point only
    }
}

// One refused answer to a Y, Z or TO question and where the form stands afterwards. The message
// comes on the row below the question, or one row lower when "Overflow" stands between them.
struct RefusedAnswer {
    std::string name;
    std::string keys;  // from the main menu up to and including the refused answer
    int messageRow;    // where "?Redo from start" stands
    bool overflow;     // "Overflow" on the row above it
    int nextRow;       // where the cursor waits after a good answer
};

// Unlike X and FROM, these questions want the whole answer to be a number, so "12abc" is refused
// and Q ends nothing. For "Y abc" the question is on row 13, the message on 14, the new answer on
// 15 and the Z question on 16.
TEST(CreateFigure, NumberQuestionsRefuseTextsAndAskAgainBelow) {
    const std::vector<RefusedAnswer> cases = {
        // Y's Z question comes below the message; after Z and TO the next entry is at row 12.
        {"Y abc", "1" + Typed("5") + Typed("abc"), 14, false, 16},
        {"Y Q", "1" + Typed("5") + Typed("Q"), 14, false, 16},
        {"Y 12abc", "1" + Typed("5") + Typed("12abc"), 14, false, 16},
        {"Z quit", "1" + Typed("5") + Typed("6") + Typed("quit"), 15, false, 12},
        {"TO q", "1q{ENTER}" + Typed("1") + Typed("q"), 14, false, 12},
        {"TO 40000", "1q{ENTER}" + Typed("1") + Typed("40000"), 15, true, 12},
    };
    for (const RefusedAnswer& answer : cases) {
        // The 8 is a good answer to the question asked again, so the second snapshot shows where
        // the entry goes on.
        const ScriptResult run =
            RunScript(answer.keys + "{SNAP redo}" + Typed("8") + "{SNAP next}");
        const Snapshot& redo = run.snap("redo");
        EXPECT_EQ(Trimmed(redo, answer.messageRow), "?Redo from start") << answer.name;
        if (answer.overflow) {
            EXPECT_EQ(Trimmed(redo, answer.messageRow - 1), "Overflow") << answer.name;
        }
        // Asked again with its prompt " " at the start of the next row.
        EXPECT_EQ(redo.cursorRow, answer.messageRow + 1) << answer.name;
        EXPECT_EQ(redo.cursorColumn, 2) << answer.name;
        // Nothing ended: the entry goes on with its next question or entry.
        EXPECT_EQ(run.snap("next").cursorRow, answer.nextRow) << answer.name;
    }
}

// Enter alone is stored as 0, and blanks around a number do no harm.
TEST(PointEntryForm, StoresTheNumbersOfAllThreeAnswers) {
    const ScriptResult run = RunScript(CreateKeys({{"1.5", "", "-3"}, {"-0.25", "1e3", "  4  "}}) +
                                       std::string(listPoints) + "{SNAP list}");
    const Snapshot& list = run.snap("list");
    EXPECT_EQ(list.cells(4, 5, 38), "║   1 │    1.5 │      0 │     -3 ║");
    // The listing leaves out the zero before the decimal point, so -0.25 reads -.25.
    EXPECT_EQ(list.cells(5, 5, 38), "║   2 │   -.25 │   1000 │      4 ║");
}

// A FROM answer and its cell in the listing, with the blank that follows the number. Six
// characters, or five digits with their sign blank, make the cell wider and start it further left.
struct FromAnswer {
    std::string typed;
    std::string listedCell;  // columns 12 to 16 of the line's row
};

// FROM reads the number at the start of the text, as X does, and then rounds it to a whole number.
// -32768.4 and 32767.4 lie outside the 16-bit limits as typed but fit after rounding, so they are
// accepted.
TEST(LineEntryForm, RoundsTheFromAnswerHalvesAwayFromZero) {
    const std::vector<FromAnswer> cases = {
        {"2.5", "   3 "},  {"-2.5", "  -3 "},       {"-1", "  -1 "},
        {"abc", "   0 "},  {"", "   0 "},           {"1.4", "   1 "},
        {"7xyz", "   7 "}, {"-32768.4", "-32768 "}, {"32767.4", " 32767 "},
    };
    for (const FromAnswer& answer : cases) {
        const ScriptResult run = RunScript("1q{ENTER}" + Typed(answer.typed) + Typed("2") +
                                           Typed("q") + std::string(listLines) + "{SNAP list}");
        const Snapshot& list = run.snap("list");
        // The cell ends at column 16, so its length gives the first column: "   3 " has five
        // characters and starts at 12, "-32768 " has seven and starts at 10.
        const std::string cell = list.cells(4, 17 - static_cast<int>(answer.listedCell.size()), 16);
        EXPECT_EQ(cell, answer.listedCell) << answer.typed;
        EXPECT_EQ(list.cells(4, 17, 23), "│   2 ║") << answer.typed;
        EXPECT_EQ(list.cells(5, 5, 11), "╚═════╧") << answer.typed;
    }
}

// 32767.5 would round to 32768, one more than fits. The x after -40000 is ignored, so that answer
// is refused for its size and not for its text.
TEST(LineEntryForm, AFromNumberBeyondSixteenBitsIsAskedAgainNotFatal) {
    for (const std::string typed : {"40000", "32767.5", "-32768.5", "-40000x", "1e50"}) {
        const ScriptResult run = RunScript("1q{ENTER}" + Typed(typed) + "{SNAP redo}" + Typed("2") +
                                           "{SNAP to}" + Typed("3") + "{SNAP next}" + Typed("q") +
                                           std::string(listLines) + "{SNAP list}");
        const Snapshot& redo = run.snap("redo");
        EXPECT_EQ(Trimmed(redo, 13).substr(0, 8), "Overflow") << typed;
        EXPECT_EQ(Trimmed(redo, 14), "?Redo from start") << typed;
        // The question was on row 12, the two messages took rows 13 and 14, and the new answer is
        // typed on row 15 from column 1, with no blank before it as TO has.
        EXPECT_EQ(redo.cursorRow, 15) << typed;
        EXPECT_EQ(redo.cursorColumn, 1) << typed;
        EXPECT_EQ(Trimmed(redo, 10), "LINE # 1") << typed;
        // The TO question follows the repeated answer on row 16 instead of standing on its usual
        // row 13.
        EXPECT_EQ(run.snap("to").cells(16, 1, 13), "TO POINT #  »") << typed;
        EXPECT_EQ(Trimmed(run.snap("next"), 10), "LINE # 2") << typed;

        const Snapshot& list = run.snap("list");
        // The line is made of the repeated answer 2 and the TO answer 3; the refused number leaves
        // nothing behind.
        EXPECT_EQ(list.cells(4, 5, 23), "║   1 │   2 │   3 ║") << typed;
        EXPECT_EQ(list.cells(5, 5, 11), "╚═════╧") << typed;
        EXPECT_EQ(run.exitStatus, 0) << typed;
    }
}

// The first round leaves two points and one line, so the second one numbers its entries from 3 and
// from 2. Enter closes the point listing and returns to the edit menu, where 2 lists the lines.
TEST(CreateFigure, AppendsToTheFigureInMemory) {
    const ScriptResult run = RunScript(
        CreateKeys({{"1", "2", "3"}, {"4", "5", "6"}}, {{"1", "2"}}) + "1{SNAP point}" +
        PointKeys({{"7", "8", "9"}}) + Typed("q") + "{SNAP line}" + LineKeys({{"3", "1"}}) +
        Typed("q") + std::string(listPoints) + "{SNAP points}{ENTER}2{SNAP lines}");
    EXPECT_EQ(Trimmed(run.snap("point"), 10), "POINT # 3");
    EXPECT_EQ(Trimmed(run.snap("line"), 10), "LINE # 2");

    const Snapshot& points = run.snap("points");
    EXPECT_EQ(points.cells(4, 5, 38), "║   1 │      1 │      2 │      3 ║");
    EXPECT_EQ(points.cells(5, 5, 38), "║   2 │      4 │      5 │      6 ║");
    EXPECT_EQ(points.cells(6, 5, 38), "║   3 │      7 │      8 │      9 ║");
    EXPECT_EQ(points.cells(7, 5, 11), "╚═════╧");
    const Snapshot& lines = run.snap("lines");
    EXPECT_EQ(lines.cells(4, 5, 23), "║   1 │   1 │   2 ║");
    EXPECT_EQ(lines.cells(5, 5, 23), "║   2 │   3 │   1 ║");
    EXPECT_EQ(lines.cells(6, 5, 11), "╚═════╧");
}

// The table holds 500 points, yet the form still asks for number 501 so that the user can end with
// q. "-Q-" does not begin with Q and is refused just as the 7 is.
TEST(CreateFigure, AFullPointTableRefusesMorePointsButTakesQ) {
    const std::string full = "1" + PointKeys(CountedPoints(500));
    const ScriptResult run =
        RunScript(full + "{SNAP before}7{ENTER}{SNAP refused}-Q-{ENTER}{SNAP again}" + Typed("q") +
                  "{SNAP lines}" + Typed("q") + "1{SNAP count}");
    const Snapshot& before = run.snap("before");
    EXPECT_EQ(Trimmed(before, 10), "POINT # 501");

    for (const std::string name : {"refused", "again"}) {
        const Snapshot& refused = run.snap(name);
        // Each snapshot has exactly one tone of its own, since the sounds are counted from the
        // snapshot before.
        EXPECT_EQ(refused.sounds, (std::vector<std::pair<float, float>>{refusalSound})) << name;
        EXPECT_EQ(Trimmed(refused, 10), "POINT # 501") << name;
        EXPECT_EQ(refused.cells(12, 1, 15), "X-COORDINATE  »") << name;
        EXPECT_EQ(refused.cursorRow, 12) << name;
        EXPECT_EQ(refused.cursorColumn, 17) << name;
    }
    EXPECT_EQ(Trimmed(run.snap("lines"), 2), "║    Type -Q- or -Quit- to end lines     ║");
    EXPECT_EQ(Trimmed(run.snap("count"), 10), "POINT # 501");  // still 500 points
}

// The table is full at 749 lines. 40000 would otherwise bring up "Overflow", but here the answer
// only gets the tone and the question stays on row 12, so the full table is noticed before the
// size of the number.
TEST(CreateFigure, AFullLineTableRefusesMoreLinesButTakesQ) {
    const std::string full = "1q{ENTER}" + LineKeys(CountedLines(749));
    const ScriptResult run = RunScript(full + "{SNAP before}40000{ENTER}{SNAP refused}" +
                                       Typed("q") + "{SNAP menu}1q{ENTER}{SNAP count}");
    EXPECT_EQ(Trimmed(run.snap("before"), 10), "LINE # 750");
    const Snapshot& refused = run.snap("refused");
    EXPECT_EQ(refused.sounds, (std::vector<std::pair<float, float>>{refusalSound}));
    EXPECT_EQ(Trimmed(refused, 10), "LINE # 750");
    EXPECT_EQ(refused.cells(12, 1, 15), "FROM POINT #  »");
    EXPECT_EQ(refused.cursorRow, 12);
    EXPECT_EQ(refused.cursorColumn, 16);
    // One q is enough to leave the full form, and ending the lines leads back to the main menu.
    EXPECT_EQ(Trimmed(run.snap("menu"), 1), "                     TRIMENSA  by Quintaro");
    EXPECT_EQ(Trimmed(run.snap("count"), 10), "LINE # 750");  // still 749 lines
}

}  // namespace
}  // namespace trimensa::testing
