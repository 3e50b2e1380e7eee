#include <gtest/gtest.h>

#include "tests/support/Golden.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {
namespace {

const std::pair<float, float> beep{800, 4};
const std::pair<float, float> refusal{130, 8};

TEST(MainMenu, DrawsItsBoxedOptionsAndBeepsOnce) {
    const auto run = RunScript("{SNAP menu}");
    const Snapshot& menu = run.snap("menu");
    ASSERT_EQ(menu.mode, "text");
    ExpectScreen(menu, "shell/screens/main-menu.txt");
    EXPECT_EQ(menu.cursorRow, 21);
    EXPECT_EQ(menu.cursorColumn, 39);
    EXPECT_EQ(menu.sounds, (std::vector<std::pair<float, float>>{beep}));

    EXPECT_EQ(menu.colourAt(1, 22), '4');
    EXPECT_EQ(menu.colourAt(2, 22), 'e');
    EXPECT_EQ(menu.colourAt(6, 5), '1');
    EXPECT_EQ(menu.colourAt(8, 38), '1');
    EXPECT_EQ(menu.colourAt(8, 73), '1');
    EXPECT_EQ(menu.colourAt(19, 1), '8');
    EXPECT_EQ(menu.colourAt(19, 15), '7');
    EXPECT_EQ(menu.colourAt(21, 1), '4');
}

TEST(MainMenu, OptionsNeedingAFigureAreDarkGreyUntilOneExists) {
    // Available labels are colour 7, unavailable ones colour 8; columns of each label's "<".
    const struct {
        int row, column, option;
    } labels[] = {{8, 8, 1},  {10, 8, 2},  {12, 8, 3},  {14, 8, 4},
                  {8, 41, 5}, {10, 41, 6}, {12, 41, 7}, {14, 41, 8}};
    const auto run = RunScript("{SNAP before}1q{ENTER}q{ENTER}{SNAP after}");
    for (const auto& label : labels) {
        const bool needsFigure = label.option == 2 || label.option == 3 || label.option == 5;
        EXPECT_EQ(run.snap("before").colourAt(label.row, label.column), needsFigure ? '8' : '7')
            << label.option;
        EXPECT_EQ(run.snap("after").colourAt(label.row, label.column), '7') << label.option;
    }
}

TEST(MainMenu, RefusedKeysBuzzOnceEachWithoutRedrawing) {
    const auto run = RunScript("{SNAP menu}09a{ENTER}{ESC}{F1}{UP}{LEFT}{KP0}235{SNAP refused}");
    const Snapshot& refused = run.snap("refused");
    EXPECT_EQ(refused.sounds, (std::vector<std::pair<float, float>>(12, refusal)));
    EXPECT_EQ(refused.text, run.snap("menu").text);
    EXPECT_EQ(refused.cursorColumn, 39);
}

TEST(MainMenu, KeypadDigitsActLikeDigits) {
    const auto run = RunScript("{KP8}");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(TrimEnd(run.final().row(1)), "END OF PROGRAM EXECUTION.");
}

// The prompt asks for the digit and Enter: the Enter typed at once after the digit belongs to the
// choice, so every option goes on exactly as after the digit alone.
TEST(MainMenu, TheEnterThePromptAsksForNeverReachesTheOption) {
    const struct {
        char option;
        std::string next;  // what is typed afterwards, so that the option's first answer shows
    } cases[] = {{'1', "5{ENTER}"},    {'2', ""},         {'3', ""}, {'4', ""}, {'5', "NEW{ENTER}"},
                 {'6', "CUBE{ENTER}"}, {'7', "C{ENTER}"}, {'8', ""}};
    const std::string figure = "1q{ENTER}q{ENTER}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        auto run = [&](const std::string& confirm) {
            ScratchFolder driveC;
            driveC.write("CUBE.FIG", " 1 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n\x1A");
            ScriptOptions options;
            options.drives = {{'C', driveC.path()}};
            const ScriptResult result = RunScript(figure + c.option + confirm + c.next, options);
            return std::pair(result, driveC.read("NEW.FIG"));
        };
        const auto [alone, savedAlone] = run("");
        const auto [confirmed, savedConfirmed] = run("{ENTER}");
        EXPECT_EQ(confirmed.exitStatus, alone.exitStatus);
        EXPECT_EQ(confirmed.final().text, alone.final().text);
        EXPECT_EQ(confirmed.final().cursorRow, alone.final().cursorRow);
        EXPECT_EQ(confirmed.final().cursorColumn, alone.final().cursorColumn);
        // No refusal, no error tone: after 4 the title's two seconds pass before the menu waits
        // for a key, and the Enter still belongs to the choice.
        EXPECT_EQ(confirmed.final().sounds, alone.final().sounds);
        EXPECT_EQ(savedConfirmed, savedAlone);
        if (c.option == '5') {
            EXPECT_NE(savedConfirmed, "");
        }
    }
}

TEST(MainMenu, OnlyASecondEnterIsTheOptionsAnswer) {
    const auto run = RunScript("1{ENTER}{SNAP confirmed}{ENTER}{SNAP answered}");
    // The first Enter leaves the X question waiting (row 12); the second is X = 0, and Y is asked.
    EXPECT_EQ(run.snap("confirmed").cursorRow, 12);
    EXPECT_EQ(run.snap("answered").cursorRow, 13);
}

TEST(EndProgram, PrintsItsMessageOnTheFirstRowAndEndsWithStatusZero) {
    const auto run = RunScript("8{SNAP never}");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.snaps.count("never"), 0u);
    const Snapshot& end = run.final();
    ExpectScreen(end, "shell/screens/end-program.txt");
    EXPECT_EQ(end.colourAt(1, 1), '7');
}

TEST(ClearMemory, RestartsAtTheTitleWithNoFigure) {
    const auto run = RunScript("1q{ENTER}q{ENTER}{SNAP figure}4{SNAP cleared}2");
    EXPECT_EQ(run.snap("figure").colourAt(10, 8), '7');
    const Snapshot& cleared = run.snap("cleared");
    EXPECT_EQ(cleared.colourAt(10, 8), '8');
    EXPECT_EQ(cleared.text, run.snap("figure").text);
    // One beep for the menu drawn after the title; then 2 is refused again.
    EXPECT_EQ(run.final().sounds, (std::vector<std::pair<float, float>>{refusal}));
}

}  // namespace
}  // namespace trimensa::testing
