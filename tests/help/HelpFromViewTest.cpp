// Help reached from the view with F5, end to end: the shipped help files from the data folder,
// the way back to a working view, a missing file, and F5 pressed while help runs.
#include <gtest/gtest.h>

#include "tests/figure/FigureKeys.h"

namespace trimensa::testing {
namespace {

const std::string cube = CreateKeys({{"-20", "-20", "0"}, {"20", "20", "0"}}, {{"1", "2"}});

ScriptOptions WithData(std::optional<std::filesystem::path> data) {
    ScriptOptions options;
    options.dataFolder = std::move(data);
    return options;
}

TEST(HelpFromView, ShowsTheShippedFilesAndReturnsToAWorkingView) {
    const ScriptResult run =
        RunScript(cube + "3{SNAP view}{F5}{SNAP menu}1{ENTER}{SNAP func}xxx" +
                      "2{ENTER}{SNAP main}xxxxx3{ENTER}{SNAP back}{F1}{SNAP left}",
                  WithData(TRIMENSA_SOURCE_DATA_DIR));
    EXPECT_EQ(run.snap("menu").mode, "text");
    EXPECT_EQ(Trimmed(run.snap("menu"), 5), "WHICH DO YOU WISH HELP WITH....");
    EXPECT_EQ(Trimmed(run.snap("func"), 1), "                        HELP ON THE FUNCTION KEYS");
    EXPECT_EQ(Trimmed(run.snap("main"), 1), "                          HELP ON THE MAIN MENU");

    const Snapshot& back = run.snap("back");
    EXPECT_EQ(back.mode, "graphics");
    EXPECT_EQ(back.pixels, run.snap("view").pixels);
    EXPECT_EQ(Trimmed(run.snap("left"), 1), "                     TRIMENSA  by Quintaro");
}

// The message names the file; a key brings back the drawing, whose keys work.
TEST(HelpFromView, AMissingFileIsReportedAndTheViewGoesOn) {
    const ScriptResult run =
        RunScript(cube + "3{SNAP view}{F5}2{ENTER}{SNAP missing}x{SNAP back}{F1}{SNAP left}",
                  WithData(std::nullopt));
    const Snapshot& missing = run.snap("missing");
    EXPECT_EQ(missing.mode, "text");
    EXPECT_EQ(Trimmed(missing, 3), "ERROR -- (PROBALBLE CAUSE)...");
    EXPECT_EQ(Trimmed(missing, 4), "HELP FILE (MAIN.HLP) IS MISSING.");
    EXPECT_EQ(Trimmed(missing, 7), "PRESS ANY KEY TO CONTINUE:");
    EXPECT_EQ(run.snap("back").mode, "graphics");
    EXPECT_EQ(run.snap("back").pixels, run.snap("view").pixels);
    EXPECT_EQ(Trimmed(run.snap("left"), 1), "                     TRIMENSA  by Quintaro");
}

// A help file on the current drive is the one shown, before the installed one.
TEST(HelpFromView, PrefersTheCurrentDrivesFile) {
    ScratchFolder driveC;
    driveC.write("FUNC.HLP", "MY OWN NOTES\r\n");
    ScriptOptions options = WithData(TRIMENSA_SOURCE_DATA_DIR);
    options.drives['C'] = driveC.path();
    const ScriptResult run = RunScript(cube + "3{F5}1{ENTER}{SNAP func}", options);
    EXPECT_EQ(Trimmed(run.snap("func"), 1), "MY OWN NOTES");
}

TEST(HelpFromView, FiveOnceMoreWhileHelpRunsStartsItAgain) {
    const ScriptResult run =
        RunScript(cube + "3{F5}{F5}3{ENTER}{SNAP again}", WithData(std::nullopt));
    const Snapshot& again = run.snap("again");
    EXPECT_EQ(again.mode, "text");
    EXPECT_EQ(Trimmed(again, 5), "WHICH DO YOU WISH HELP WITH....");
    EXPECT_TRUE(again.row(18).starts_with("WHICH :"));
}

}  // namespace
}  // namespace trimensa::testing
