// The edit menu end to end: its screen, the keys it refuses, and which kind of entry choice 3
// changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/figure/FigureKeys.h"

namespace trimensa::testing {
namespace {

using Sounds = std::vector<std::pair<float, float>>;

// An empty figure is created first so that the main menu lets the 2 through. The snapshot before
// the 2 keeps earlier sounds out of the count.
TEST(EditMenu, DrawsTheBoxedChoicesAndBeepsTwice) {
    const ScriptResult run = RunScript(CreateKeys({}) + "{SNAP main}2{SNAP edit}");
    const Snapshot& edit = run.snap("edit");
    EXPECT_EQ(Trimmed(edit, 1), "╔═══════════════╗");
    EXPECT_EQ(Trimmed(edit, 2), "║               ║");
    EXPECT_EQ(Trimmed(edit, 3), "║  -1-  Points  ║");
    EXPECT_EQ(Trimmed(edit, 4), "║  -2-  LINES   ║");
    EXPECT_EQ(Trimmed(edit, 5), "║  -3-  Change  ║");
    EXPECT_EQ(Trimmed(edit, 6), "║  -4-  Quit    ║");
    EXPECT_EQ(Trimmed(edit, 7), "║               ║");
    EXPECT_EQ(Trimmed(edit, 8), "╚═══════════════╝");
    EXPECT_EQ(Trimmed(edit, 9), "");
    EXPECT_EQ(Trimmed(edit, 10), "");
    EXPECT_EQ(Trimmed(edit, 11), "ENTER CHOICE »");
    EXPECT_EQ(edit.cursorRow, 11);
    EXPECT_EQ(edit.cursorColumn, 15);

    EXPECT_EQ(Colours(edit, 1, 1, 17), std::string(17, '4'));
    // The parts are the left border, the key with its blanks, the label, and the remaining blanks
    // with the right border. The last part shares the border's colour, so it grows as the label
    // gets shorter.
    EXPECT_EQ(Colours(edit, 3, 1, 17),
              "4"
              "7777777"
              "111111"
              "444");
    EXPECT_EQ(Colours(edit, 4, 1, 17),
              "4"
              "7777777"
              "11111"
              "4444");
    EXPECT_EQ(Colours(edit, 6, 1, 17),
              "4"
              "7777777"
              "1111"
              "44444");
    EXPECT_EQ(Colours(edit, 8, 1, 17), std::string(17, '4'));
    EXPECT_EQ(Colours(edit, 11, 1, 14), std::string(13, '7') + "e");
    EXPECT_EQ(edit.sounds, (Sounds{beepSound, beepSound}));
}

// A refused key gives one tone and nothing else: text, colours and cursor column stay as they
// were.
TEST(EditMenu, RefusesEveryKeyButOneToFour) {
    for (const std::string key :
         {"5", "0", "9", "a", "{ENTER}", "{ESC}", " ", "{UP}", "{LEFT}", "{F1}", "{F6}"}) {
        // After the Enter that confirms the 2, an Enter is a key of its own.
        const ScriptResult run =
            RunScript(CreateKeys({}) + "2{ENTER}{SNAP before}" + key + "{SNAP after}");
        const Snapshot& before = run.snap("before");
        const Snapshot& after = run.snap("after");
        EXPECT_EQ(after.sounds, (Sounds{refusalSound})) << key;
        EXPECT_EQ(after.text, before.text) << key;
        EXPECT_EQ(after.fg, before.fg) << key;
        EXPECT_EQ(after.cursorColumn, before.cursorColumn) << key;
    }
}

// The choice itself gives one beep. Of the four beeps heard on the way back, two come from drawing
// the edit menu, one from the choice 4 and one from the main menu.
TEST(EditMenu, BeepsOnAChoiceAndReturnsToTheMainMenuOnFour) {
    const ScriptResult run =
        RunScript(CreateKeys({}) + "2{SNAP edit}1{SNAP list}{ENTER}4{SNAP main}");
    EXPECT_EQ(run.snap("list").sounds, (Sounds{beepSound}));
    const Snapshot& main = run.snap("main");
    EXPECT_EQ(Trimmed(main, 1), "                     TRIMENSA  by Quintaro");
    // The edit menu drawn again after the listing, the choice 4, the main menu.
    EXPECT_EQ(main.sounds, (Sounds{beepSound, beepSound, beepSound, beepSound}));
}

// A way to reach the edit menu and the range row that choice 3 must then show.
struct ChangeTarget {
    std::string name;
    std::string keys;  // from the main menu, before the edit menu's choice 3
    std::string firstRow;
};

// Points are the target until something has been listed; after that the last listing decides. The
// figure has one point and one line, so both ranges read 1 , 1 and only the word tells them apart.
TEST(EditMenu, ChoiceThreeChangesWhatWasListedLast) {
    const std::string figure = CreateKeys({{"1", "2", "3"}}, {{"1", "1"}});
    // Here 4 leaves the edit menu, 1 starts Create figure, the two q answers end both phases and 2
    // opens the edit menu again. The target must outlast all of this.
    const std::string again =
        "41" + Typed("q") + Typed("q") + "2";  // leave, create nothing, come back
    const std::vector<ChangeTarget> cases = {
        {"no listing yet", "2", "RANGE OF POINTS --  1 , 1"},
        {"after the lines", "22{ENTER}", "RANGE OF LINES --  1 , 1"},
        {"lines, then create", "22{ENTER}" + again, "RANGE OF LINES --  1 , 1"},
        {"lines, then points", "22{ENTER}1{ENTER}", "RANGE OF POINTS --  1 , 1"},
        {"points, then lines", "21{ENTER}2{ENTER}", "RANGE OF LINES --  1 , 1"},
        {"lines, then a refused change", "22{ENTER}3{ENTER}", "RANGE OF LINES --  1 , 1"},
    };
    // In the refused case the keys already hold a 3 with an empty number. That counts as 0, is
    // refused and returns to the edit menu, where the 3 added here asks again.
    for (const ChangeTarget& target : cases) {
        const ScriptResult run = RunScript(figure + target.keys + "3{SNAP change}");
        EXPECT_EQ(Trimmed(run.snap("change"), 1), target.firstRow) << target.name;
    }
}

}  // namespace
}  // namespace trimensa::testing
