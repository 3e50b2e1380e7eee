// The view keys: requests queued first in first out, held while their command runs, started only
// at dispatch points; F1 back to the menu; the keys as ordinary keys outside the view.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/Figures.h"
#include "tests/support/ScriptedMachine.h"
#include "tests/support/StepRecordingHost.h"
#include "viewer/View.h"

namespace trimensa::testing {
namespace {

using Sounds = std::vector<std::pair<float, float>>;
const std::pair<float, float> refusal{130, 8};

const Figure bar = MakeFigure({{0, 0, 0}, {10, 0, 0}}, {{1, 2}});

TEST(ViewKeys, F1ShowsTheMenuWithEveryOptionAvailable) {
    const auto run = RunFromMenu("3{F1}{SNAP menu}3{SNAP again}", bar);
    const Snapshot& menu = run.snap("menu");
    ASSERT_EQ(menu.mode, "text");
    EXPECT_TRUE(menu.row(12).starts_with("    ║  < 3 >    View the figure"));
    EXPECT_EQ(menu.colourAt(8, 41), '7');  // 5: save
    EXPECT_EQ(menu.colourAt(10, 8), '7');  // 2: edit
    EXPECT_EQ(menu.colourAt(12, 8), '7');  // 3: view
    EXPECT_EQ(run.snap("again").mode, "graphics");
    EXPECT_EQ(run.figure.points.x[2], 10);  // F1 changes nothing
}

// Each key as the keyboard delivers it reaches its own command: the keyboard's trap numbers and
// the view's must name the same keys.
TEST(ViewKeys, EachOfTheTenKeysStartsItsOwnCommand) {
    const struct {
        const char* key;
        const char* firstRow;  // what the command asks on row 1, or "" for none
        float x2, y2;          // where point 2 then stands
    } cases[] = {
        {"{F2}", "SCALE:  (U/D) :", 10, 0},
        {"{F3}", "ROTATE:  (L/R/U/D/C/CC) :", 10, 0},
        {"{F4}", "(BACKGROUND,PALETTE,COLOR) :", 10, 0},
        {"{F6}", "(D)EGREES  or   (R)ADIANS :", 10, 0},
        {"{UP}", "", 10, 5},
        {"{LEFT}", "", 5, 0},
        {"{RIGHT}", "", 15, 0},
        {"{DOWN}", "", 10, -5},
    };
    for (const auto& c : cases) {
        const auto run = RunFromMenu(std::string("3") + c.key + "{SNAP after}", bar);
        const Snapshot& after = run.snap("after");
        EXPECT_EQ(after.mode, "graphics") << c.key;
        if (*c.firstRow != '\0') {
            EXPECT_TRUE(after.row(1).starts_with(c.firstRow)) << c.key << ": " << after.row(1);
        } else {
            EXPECT_TRUE(after.row(24).starts_with("F1-MENU")) << c.key << ": " << after.row(1);
        }
        EXPECT_EQ(run.figure.points.x[2], c.x2) << c.key;
        EXPECT_EQ(run.figure.points.y[2], c.y2) << c.key;
    }
    const auto menu = RunFromMenu("3{F1}{SNAP after}", bar);
    EXPECT_TRUE(menu.snap("after").row(21).starts_with("TYPE OPTION NUMBER"));
    const auto help = RunFromMenu("3{F5}{SNAP after}", bar);
    EXPECT_TRUE(help.snap("after").row(5).starts_with("WHICH DO YOU WISH HELP WITH"));
}

TEST(ViewKeys, OutsideTheViewTheyAreOrdinaryKeysThatTheMenuRefuses) {
    const auto run = RunFromMenu("3{F1}{SNAP menu}{F2}{UP}{SNAP refused}", bar);
    EXPECT_EQ(run.snap("refused").mode, "text");
    EXPECT_EQ(run.snap("refused").sounds, (Sounds{refusal, refusal}));
}

TEST(ViewKeys, RequestsStillWaitingWhenF1LeavesAreDropped) {
    // F1 and F3 are pressed while the scale command waits for its answer.
    const auto run = RunFromMenu("3{F2}{F1}{F3}U{ENTER}{SNAP menu}3{SNAP view}", bar);
    EXPECT_EQ(run.snap("menu").mode, "text");
    EXPECT_EQ(run.view.scaleFactor, 3.5f);
    EXPECT_EQ(run.snap("view").mode, "graphics");
    EXPECT_FALSE(run.snap("view").row(1).starts_with("ROTATE"));
    EXPECT_TRUE(run.final().row(24).starts_with("F1-MENU"));
}

TEST(ViewKeys, F3PressedDuringTheScaleAnswerCutsTheRedrawShort) {
    const auto run = RunFromMenu("3{F2}{F3}U{ENTER}{SNAP rotate}R{ENTER}90{ENTER}", bar);
    const Snapshot& rotate = run.snap("rotate");
    // F3 was not typed into the answer: the scale took "U", then the rotate command asks.
    EXPECT_TRUE(rotate.row(1).starts_with("ROTATE:  (L/R/U/D/C/CC) :"));
    EXPECT_EQ(rotate.cursorRow, 1);
    // The redraw stopped before screenSetup: the old drawing at scale 3 is still there.
    EXPECT_EQ(rotate.pixel(190, 100), 1);
    EXPECT_EQ(rotate.pixel(195, 100), 0);
    EXPECT_EQ(run.view.scaleFactor, 3.5f);
    EXPECT_NEAR(run.figure.points.z[2], 5, 1e-5);
}

TEST(ViewKeys, F2PressedWhileItsCommandRunsRunsItOnceMore) {
    const auto run = RunFromMenu("3{F2}{F2}{F2}U{ENTER}{SNAP second}U{ENTER}{SNAP done}", bar);
    EXPECT_TRUE(run.snap("second").row(1).starts_with("SCALE:  (U/D) :"));
    EXPECT_EQ(run.snap("second").cursorColumn, 16);
    EXPECT_EQ(run.view.scaleFactor, 4);
    EXPECT_TRUE(run.snap("done").row(24).starts_with("F1-MENU"));
}

TEST(ViewKeys, AKeyDuringTheFirstDrawingIsAnOrdinaryKeystroke) {
    // R is pressed while the first drawing is made, before the keys are armed, and becomes the
    // first letter of the rotate command's answer.
    const auto run = RunFromMenu("3{NOW}R{F3}{ENTER}90{ENTER}", bar);
    EXPECT_NEAR(run.figure.points.z[2], 5, 1e-5);
    EXPECT_NEAR(run.figure.points.z[1], -5, 1e-5);
}

TEST(ViewKeys, F2DuringTheRotateCommandTurnsTheFigureASecondTime) {
    const auto run = RunFromMenu("3{F3}R{F2}{ENTER}90{ENTER}U{ENTER}", bar);
    EXPECT_NEAR(run.figure.points.x[2], 0, 1e-5);  // 180 degrees in all
    EXPECT_NEAR(run.figure.points.z[2], 0, 1e-5);
    EXPECT_EQ(run.view.scaleFactor, 3.5f);
    EXPECT_EQ(run.view.rerunPending, Rerun::done);
}

TEST(ViewKeys, AfterHelpTheViewIsDrawnAgainWithItsKeysWorking) {
    // "3" leaves the help menu; the scale command then works as before, and F5 opens help again.
    const auto run =
        RunFromMenu("3{F5}3{ENTER}{SNAP back}{F2}U{ENTER}{F5}{SNAP again}3{ENTER}", bar);
    const Snapshot& back = run.snap("back");
    EXPECT_EQ(back.mode, "graphics");
    EXPECT_TRUE(back.row(24).starts_with("F1-MENU"));
    EXPECT_EQ(back.pixel(190, 100), 1);
    EXPECT_EQ(run.view.scaleFactor, 3.5f);
    EXPECT_EQ(run.snap("again").mode, "text");
}

TEST(ViewKeys, AnOverflowInTheViewIsReportedAndEndsTheProgram) {
    const Figure huge = MakeFigure({{0, 0, 0}, {2e38f, 0, 0}}, {{1, 2}});
    const auto unarmed = RunFromMenu("3", huge);
    EXPECT_EQ(unarmed.script.exitStatus, 1);
    EXPECT_EQ(unarmed.final().mode, "text");
    EXPECT_EQ(unarmed.final().row(1).substr(0, 16), "Overflow in 2050");

    const auto armed = RunFromMenu("3", [&](Program& program) {
        program.figure = huge;
        program.recoveryArmed = true;  // as after a file command
    });
    EXPECT_EQ(armed.script.exitStatus, 1);
    EXPECT_TRUE(armed.final().row(1).starts_with("SYSTEM ERROR : 6 "));
    EXPECT_NE(armed.final().row(1).find(" 2050  ..."), std::string::npos);
    EXPECT_TRUE(armed.final().row(2).starts_with("STOP in drawLines"));
}

// Where the program stood at each dispatch point of a run of ViewFigure.
struct RecordedView {
    explicit RecordedView(std::string_view keys, Figure figure) : host(keys), machine(host) {
        program.clearState();
        program.figure = figure;
        host.watch(program);
    }
    void run() {
        try {
            ViewFigure(program, PipelineStep::resetBounds);
        } catch (const ProgramEnd&) {
        }
    }
    StepRecordingHost host;
    ScriptedMachine machine;
    Program& program = machine.program;
};

const Figure triangle = MakeFigure({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{1, 2}, {2, 3}, {3, 1}});

TEST(ViewKeys, DispatchPointsLieBetweenStepsPointsAndLinesButNotInTheTransformPass) {
    RecordedView view("", triangle);
    view.run();
    using S = Step;
    EXPECT_EQ(
        view.host.dispatchSteps(),
        (std::vector<Step>{S::resetBounds, S::measureBounds, S::measureBounds, S::measureBounds,
                           S::centreFigure, S::transformPass, S::screenSetup, S::drawLines,
                           S::drawLines, S::drawLines, S::viewWait}));
}

TEST(ViewKeys, ATurnIsDrawnTwiceTheSecondTimeFromMeasureBounds) {
    RecordedView view("{F3}R{ENTER}30{ENTER}", triangle);
    view.run();
    using S = Step;
    const std::vector<Step> all = view.host.dispatchSteps();
    // The first drawing ends in the waiting loop, which takes F3 on its second pass.
    ASSERT_GE(all.size(), 12u);
    const std::vector<Step> afterTurn(all.begin() + 12, all.end());
    EXPECT_EQ(afterTurn, (std::vector<Step>{
                             S::transformPass, S::screenSetup, S::drawLines, S::drawLines,
                             S::drawLines, S::rerunCheck, S::measureBounds, S::measureBounds,
                             S::measureBounds, S::centreFigure, S::transformPass, S::screenSetup,
                             S::drawLines, S::drawLines, S::drawLines, S::viewWait}));
    EXPECT_EQ(view.program.view.rerunPending, Rerun::done);
}

TEST(ViewKeys, AMoveDuringTheTurnsDrawingStillLeavesTheReRunToFollow) {
    RecordedView view("{F3}R{ENTER}90{ENTER}{NOW}{RIGHT}", triangle);
    view.run();
    const std::vector<Step> all = view.host.dispatchSteps();
    const auto turned = std::find(all.begin() + 12, all.end(), Step::transformPass);
    ASSERT_NE(turned, all.end());
    // The move starts at the first dispatch point after the turn: the next steps are its own.
    ASSERT_GE(all.end() - turned, 3);
    EXPECT_EQ(*(turned + 1), Step::resetBounds);
    EXPECT_EQ(std::count(all.begin(), all.end(), Step::rerunCheck), 1);
    EXPECT_EQ(view.program.view.rerunPending, Rerun::done);
    EXPECT_NEAR(view.program.figure.points.x[2], 10, 1e-4);  // turned to z, moved 5 right
}

TEST(ViewKeys, LeavingBeforeTheReRunLeavesItToTheNextView) {
    RecordedView view("{F3}R{ENTER}90{ENTER}{NOW}{F1}", triangle);
    view.run();
    EXPECT_EQ(view.program.view.rerunPending, Rerun::pending);
    EXPECT_FALSE(view.host.keysLeft());
}

}  // namespace
}  // namespace trimensa::testing
