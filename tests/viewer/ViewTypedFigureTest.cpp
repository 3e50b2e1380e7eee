// A figure typed through the real forms, viewed, turned and moved: the point listing afterwards
// shows the coordinates that the view wrote back.

#include <gtest/gtest.h>

#include "tests/figure/FigureKeys.h"

namespace trimensa::testing {
namespace {

TEST(ViewTypedFigure, TurnsAndMovesShowInThePointListing) {
    const ScriptResult run =
        RunScript(CreateKeys({{"0", "0", "0"}, {"10", "0", "0"}}, {{"1", "2"}}) +
                  "3{SNAP view}{F3}CC{ENTER}90{ENTER}{UP}{F1}21{SNAP list}");
    const Snapshot& view = run.snap("view");
    EXPECT_EQ(view.pixel(160, 100), 1);
    EXPECT_EQ(view.pixel(190, 100), 1);
    const Snapshot& list = run.snap("list");
    // A quarter turn counter-clockwise about the centre (5, 0, 0), then 5 up.
    EXPECT_EQ(Trimmed(list, 4), "    ║   1 │      5 │      0 │      0 ║");
    EXPECT_EQ(Trimmed(list, 5), "    ║   2 │      5 │     10 │      0 ║");
}

}  // namespace
}  // namespace trimensa::testing
