/*
 * Checks which 24 of the 25 text rows are shown as the screen changes. The steps run in order over
 * one text screen, one graphics screen and one ShownRows, so each starts from what the step before
 * left behind. After each, update() must give the first row shown, 1 or 2, and hiddenRow() the row
 * left out.
 */
#include "frontends/term/ShownRows.h"

#include <gtest/gtest.h>

#include <string_view>

#include "console/GraphicsScreen.h"

namespace trimensa {
namespace {

// The position is set once, so put() has to advance the cursor. It stays on the printed row, which
// counts in steps that do not move it afterwards.
void Print(TextScreen& text, int row, std::string_view characters) {
    text.locate(row, 1);
    for (char c : characters)
        text.put(static_cast<std::uint8_t>(c));
}

// One step of the screen as the terminal shows it, and the first row it must show then.
struct Step {
    const char* what;
    void (*change)(TextScreen&, GraphicsScreen&);
    int firstRow;
};

TEST(ShownRows, TwentyFourRowsFollowTheCursorAndTheLatestChangeAsATerminalScrolls) {
    const Step steps[] = {
        {"a menu from the top",
         [](TextScreen& t, GraphicsScreen&) {
             Print(t, 1, "TITLE");
             Print(t, 21, "TYPE OPTION NUMBER");
         },
         1},
        {"a prompt typed on row 25",
         [](TextScreen& t, GraphicsScreen&) { Print(t, 25, "PRESS ENTER"); }, 2},
        {"a change in the middle, the cursor there",
         [](TextScreen& t, GraphicsScreen&) { Print(t, 12, "X? 5"); }, 1},
        {"the cursor alone on row 25", [](TextScreen& t, GraphicsScreen&) { t.locate(25, 1); }, 2},
        {"the screen cleared",
         [](TextScreen& t, GraphicsScreen&) {
             t.clear();
             t.locate(1, 1);
         },
         1},
        {"a listing down to row 25, the cursor above",
         [](TextScreen& t, GraphicsScreen&) {
             for (int row = 3; row <= 25; ++row)
                 Print(t, row, "  1     0     0     0");
             // Row 10 is visible from either first row, so the 2 expected here comes from the
             // change on row 25, not from the cursor.
             t.locate(10, 1);
         },
         2},
        {"the view: legends on rows 24 and 25 of a fresh graphics screen",
         [](TextScreen& t, GraphicsScreen& g) {
             t.reset(40, &g);
             Print(t, 24, "F1-MENU");
             Print(t, 25, "F4-COLOR");
             // Row 1 is hidden when row 2 comes first: the legend just written on row 25 must
             // outweigh the cursor.
             t.locate(1, 1);
         },
         2},
        {"End program's message on row 1 of a clear text screen",
         [](TextScreen& t, GraphicsScreen&) {
             t.reset(80, nullptr);
             Print(t, 1, "END OF PROGRAM EXECUTION.");
         },
         1},
    };
    GraphicsScreen graphics;
    TextScreen text;
    text.reset(80, nullptr);
    ShownRows shown;
    for (const Step& step : steps) {
        step.change(text, graphics);
        EXPECT_EQ(shown.update(text), step.firstRow) << step.what;
        EXPECT_EQ(shown.hiddenRow(), step.firstRow == 1 ? 25 : 1) << step.what;
        EXPECT_EQ(shown.update(text), step.firstRow) << step.what << ", shown again unchanged";
    }
}

}  // namespace
}  // namespace trimensa
