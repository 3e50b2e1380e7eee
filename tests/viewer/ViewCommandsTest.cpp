// The commands behind F2, F3, F4 and F6 and the cursor keys, run from the keyboard.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/Figures.h"
#include "tests/support/ScriptedMachine.h"

namespace trimensa::testing {
namespace {

using Sounds = std::vector<std::pair<float, float>>;
// The sound expected for a refused answer. Tests compare whole lists of it, so the number of beeps
// counts as well as their kind.
const std::pair<float, float> beep{800, 4};

// Lies along X with its centre at (5, 0, 0). Points are numbered from 1, so points.x[2] is its
// right end. At the starting scale of 3 it covers columns 160 to 190 of row 100.
const Figure bar = MakeFigure({{0, 0, 0}, {10, 0, 0}}, {{1, 2}});

std::string Repeat(std::string_view keys, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += keys;
    return all;
}

// Scaling starts at 3, so 34 steps up reach 3 + 17 = 20 exactly and 36 would reach 21 without the
// limit. Four steps down reach 1. The last case shows that steps beyond a limit are not saved up:
// after six down, one up gives 1.5 at once.
TEST(ScaleCommand, StepsByHalvesWithinOneAndTwenty) {
    const struct {
        std::string keys;
        float scale;
    } cases[] = {
        {"{F2}U{ENTER}", 3.5f},           {"{F2}u{ENTER}", 3.5f},
        {"{F2}d{ENTER}", 2.5f},           {Repeat("{F2}U{ENTER}", 34), 20},
        {Repeat("{F2}U{ENTER}", 36), 20}, {Repeat("{F2}D{ENTER}", 4), 1},
        {Repeat("{F2}D{ENTER}", 6), 1},   {Repeat("{F2}D{ENTER}", 6) + "{F2}U{ENTER}", 1.5f},
    };
    for (const auto& c : cases) {
        const auto run = RunFromMenu("3" + c.keys, bar);
        // Exact comparison works here because multiples of a half have no rounding error in a
        // float.
        EXPECT_EQ(run.view.scaleFactor, c.scale) << c.keys;
        EXPECT_EQ(run.final().mode, "graphics") << c.keys;
    }
}

TEST(ScaleCommand, RefusesOtherAnswersWithABeepAndAsksAgain) {
    // Neither UP, an empty line nor u2 counts as an answer, although each of the two words begins
    // with a valid letter. Only the closing D changes the scale, from 3 to 2.5.
    const auto run =
        RunFromMenu("3{F2}{SNAP asked}UP{ENTER}{SNAP refused}{ENTER}u2{ENTER}D{ENTER}", bar);
    EXPECT_TRUE(run.snap("asked").row(1).starts_with("SCALE:  (U/D) :"));
    const Snapshot& refused = run.snap("refused");
    EXPECT_TRUE(refused.row(1).starts_with("SCALE:  (U/D) :UP"));
    EXPECT_EQ(refused.sounds, Sounds{beep});
    EXPECT_EQ(refused.cursorRow, 1);
    // The prompt fills 15 columns, so the cursor is back right behind it while the refused UP
    // still stands there.
    EXPECT_EQ(refused.cursorColumn, 16);
    EXPECT_EQ(run.final().sounds, (Sounds{beep, beep}));
    EXPECT_EQ(run.view.scaleFactor, 2.5f);
    EXPECT_EQ(run.figure.points.x[2], 10);  // the figure itself is not scaled
}

// At scale 3 the far point becomes 3e38, which still fits below the float limit of about 3.4e38.
// One step up makes it 3.5e38, which does not, and the run ends with the error text and status 1.
TEST(ScaleCommand, ExtremeCoordinatesOverflowWhenScaledUp) {
    const auto run = RunFromMenu("3{F2}U{ENTER}", MakeFigure({{0, 0, 0}, {1e38f, 0, 0}}, {{1, 2}}));
    EXPECT_EQ(run.script.exitStatus, 1);
    EXPECT_EQ(run.final().mode, "text");
    EXPECT_EQ(run.final().row(1).substr(0, 16), "Overflow in 2050");
}

struct TurnCase {
    const char* answer;
    Point3 expected;  // where (10, 10, 10) goes, turned by 90 about the centre (5, 5, 5)
};

// Every offset from the centre is 5, and a quarter turn swaps two offsets and negates one of them.
// So exactly one coordinate of the point drops from 10 to 0, and which one depends on the axis and
// the direction.
TEST(RotateCommand, TurnsAboutEachAxisInEitherDirection) {
    const TurnCase cases[] = {
        {"U", {10, 0, 10}}, {"u", {10, 0, 10}}, {"D", {10, 10, 0}},  {"d", {10, 10, 0}},
        {"L", {10, 10, 0}}, {"l", {10, 10, 0}}, {"R", {0, 10, 10}},  {"r", {0, 10, 10}},
        {"C", {10, 0, 10}}, {"c", {10, 0, 10}}, {"CC", {0, 10, 10}}, {"cc", {0, 10, 10}},
    };
    const Figure cube = MakeFigure({{0, 0, 0}, {10, 10, 10}}, {{1, 2}});
    for (const TurnCase& c : cases) {
        const auto run =
            RunFromMenu(std::string("3{SNAP shown}{F3}") + c.answer + "{ENTER}90{ENTER}", cube);
        // A tolerance is needed because the cosine of 90 degrees, worked out from a rounded pi, is
        // not exactly zero.
        EXPECT_NEAR(run.figure.points.x[2], c.expected.x, 1e-4) << c.answer;
        EXPECT_NEAR(run.figure.points.y[2], c.expected.y, 1e-4) << c.answer;
        EXPECT_NEAR(run.figure.points.z[2], c.expected.z, 1e-4) << c.answer;
        EXPECT_TRUE(run.final().sounds.empty()) << c.answer;
    }
}

// The right end lies 5 right of the centre, so a counter-clockwise quarter turn takes it to (5, 5)
// and the left end to (5, -5). Screen rows count downwards, so 15 pixels up from row 100 is row
// 85.
TEST(RotateCommand, CounterClockwiseBringsThePointOnTheRightAboveTheCentre) {
    const auto run = RunFromMenu("3{F3}CC{ENTER}90{ENTER}{SNAP turned}", bar);
    EXPECT_NEAR(run.figure.points.x[2], 5, 1e-5);
    EXPECT_NEAR(run.figure.points.y[2], 5, 1e-5);
    EXPECT_NEAR(run.figure.points.y[1], -5, 1e-5);
    // Drawn upright at scale 3: column 175, rows 85 to 115.
    const Snapshot& turned = run.snap("turned");
    EXPECT_EQ(turned.pixel(175, 85), 1);
    EXPECT_EQ(turned.pixel(175, 115), 1);
    // The left end was drawn here before the turn, so a blank pixel shows that the old picture is
    // gone.
    EXPECT_EQ(turned.pixel(160, 100), 0);
}

// Hexadecimal literals and exact comparison are needed: a tolerance would also accept the
// neighbouring float that another way of converting the angle gives.
TEST(RotateCommand, ConvertsDegreesWithTheConstantInDoublePrecision) {
    const auto run = RunFromMenu("3{F3}R{ENTER}109{ENTER}", bar);
    // 109 degrees is one of the angles where full pi, or the sum in single precision, would
    // round to a different angle.
    // The angle 0x1.e70446p+0 (1.9024089 in radians): sine 0.94551855, cosine -0.32556823, worked
    // out apart and rounded to single precision.
    EXPECT_EQ(run.view.sinAngle, 0x1.e41b02p-1f);
    EXPECT_EQ(run.view.cosAngle, -0x1.4d61c2p-2f);
    // (10, 0, 0) lies 5 right of the centre (5, 0, 0): 5 + 5 cos, 5 sin.
    EXPECT_EQ(run.figure.points.x[2], 0x1.afa2e8p+1f);  // 3.372159
    EXPECT_EQ(run.figure.points.z[2], 0x1.2e90e2p+2f);  // 4.727593
    EXPECT_EQ(run.view.transformMode, 4);               // the re-run's centreFigure
    EXPECT_EQ(run.view.rerunPending, Rerun::done);
}

// X, Cc, cC, an empty line and R2 are each refused after an angle of 5 has been read. CC and cc
// are valid, but mixed case is not.
TEST(RotateCommand, AsksForTheAngleEvenWhenTheDirectionIsRefused) {
    const auto run = RunFromMenu(
        "3{SNAP shown}{F3}X{ENTER}{SNAP angle}5{ENTER}{SNAP "
        "again}Cc{ENTER}5{ENTER}cC{ENTER}5{ENTER}"
        "{ENTER}5{ENTER}R2{ENTER}5{ENTER}{SNAP last}r{ENTER}180{ENTER}",
        bar);
    const Snapshot& angle = run.snap("angle");
    EXPECT_TRUE(angle.row(1).starts_with("ANGLE OF ROTATION (DEGREES) :"));
    EXPECT_TRUE(angle.sounds.empty());  // the beep comes after the angle
    const Snapshot& again = run.snap("again");
    EXPECT_TRUE(again.row(1).starts_with("ROTATE:  (L/R/U/D/C/CC) :"));
    EXPECT_EQ(again.cursorColumn, 26);
    EXPECT_EQ(again.sounds, Sounds{beep});
    EXPECT_EQ(run.snap("last").sounds, (Sounds{beep, beep, beep, beep}));
    // Half a turn about the centre swaps the ends of the bar. Had one of the refused answers
    // turned it by its 5 degrees, the ends would miss 0 and 10.
    EXPECT_NEAR(run.figure.points.x[2], 0, 1e-5);
    EXPECT_NEAR(run.figure.points.x[1], 10, 1e-5);
}

TEST(AngleUnitToggle, SwitchesTheRotateCommandToRadians) {
    const auto run =
        RunFromMenu("3{F6}{SNAP unit}r{ENTER}{F3}R{ENTER}{SNAP angle}3.1415927{ENTER}", bar);
    EXPECT_TRUE(run.snap("unit").row(1).starts_with("(D)EGREES  or   (R)ADIANS :"));
    EXPECT_TRUE(run.snap("angle").row(1).starts_with("ANGLE OF ROTATION (RADAINS) :"));
    EXPECT_EQ(run.view.angleUnitLabel, "RADAINS");
    EXPECT_EQ(run.view.angleInDegrees, AngleUnit::radians);
    // Taken as degrees, the same number would turn the bar by only about 3 degrees and leave this
    // end near 10.
    EXPECT_NEAR(run.figure.points.x[2], 0, 1e-5);  // half a turn about Y
    EXPECT_NEAR(run.figure.points.z[2], 0, 1e-5);
    EXPECT_NEAR(run.figure.points.x[1], 10, 1e-5);
}

// DEG and the empty line are refused before R is taken, then a second F6 switches back with a
// lower-case d.
TEST(AngleUnitToggle, RefusesOtherAnswersSilentlyAndGoesBackToDegrees) {
    const auto run = RunFromMenu(
        "3{SNAP shown}{F6}DEG{ENTER}{SNAP refused}{ENTER}R{ENTER}{F6}d{ENTER}{F3}R{ENTER}{SNAP "
        "angle}90{ENTER}",
        bar);
    const Snapshot& refused = run.snap("refused");
    EXPECT_TRUE(refused.row(1).starts_with("(D)EGREES  or   (R)ADIANS :"));
    EXPECT_EQ(refused.cursorRow, 1);
    EXPECT_EQ(refused.cursorColumn, 28);
    EXPECT_TRUE(refused.sounds.empty());
    EXPECT_TRUE(run.snap("angle").row(1).starts_with("ANGLE OF ROTATION (DEGREES) :"));
    EXPECT_EQ(run.view.angleInDegrees, AngleUnit::degrees);
    // A quarter turn gives 5 sin 90° = 5. Were the unit still radians, 90 would give about 4.47.
    EXPECT_NEAR(run.figure.points.z[2], 5, 1e-5);
}

// The refused answers mark the limits: background 0 to 15, palette 0 to 1, colour 1 to 3.
// Fractions are dropped from an accepted background, so 2.9 becomes 2, but 15.5 is refused instead
// of becoming 15. If an earlier answer in that list were accepted, its own background would show
// in place of 2.
TEST(ColourCommand, RefusesNumbersOutOfRangeSilentlyAndKeepsTheWholeBackground) {
    const struct {
        const char* answers;
        int background;
    } cases[] = {
        {"15,1,3", 15},
        {"16,0,1{ENTER}-1,0,1{ENTER}0,2,1{ENTER}0,0,0{ENTER}0,0,4{ENTER}15.5,0,1{ENTER}2.9,.5,2.5",
         2},
        {"0.5,0,1", 0},
    };
    for (const auto& c : cases) {
        const auto run = RunFromMenu(std::string("3{SNAP shown}{F4}") + c.answers + "{ENTER}", bar);
        EXPECT_EQ(run.final().background, c.background) << c.answers;
        EXPECT_EQ(run.view.backgroundColour, static_cast<float>(c.background)) << c.answers;
        EXPECT_TRUE(run.final().sounds.empty()) << c.answers;
        // The legend in row 24 shows that the prompt has been left and the view drawn again.
        EXPECT_TRUE(run.final().row(24).starts_with("F1-MENU")) << c.answers;
    }
}

TEST(ColourCommand, WritesThePromptAgainAtTheTopAndRedrawsTheSamePicture) {
    const auto run = RunFromMenu(
        "3{SNAP before}{F4}{SNAP asked}0,0,9{ENTER}{SNAP refused}0,1,3{ENTER}{SNAP after}", bar);
    EXPECT_TRUE(run.snap("asked").row(1).starts_with("(BACKGROUND,PALETTE,COLOR) :"));
    const Snapshot& refused = run.snap("refused");
    EXPECT_EQ(refused.cursorRow, 1);
    EXPECT_EQ(refused.cursorColumn, 29);
    EXPECT_EQ(run.snap("after").pixels, run.snap("before").pixels);
    // The text includes row 1, so this also checks that the prompt has been cleared away.
    EXPECT_EQ(run.snap("after").text, run.snap("before").text);
}

TEST(MoveCommand, ShiftsEveryPointFiveUnitsAndMeasuresTheBoundsAgain) {
    // The keys add up to one step right and one step down, since the other moves cancel out: x
    // gains 5 and y loses 5.
    const auto run = RunFromMenu("3{RIGHT}{SNAP right}{UP}{RIGHT}{LEFT}{DOWN}{DOWN}", bar);
    EXPECT_EQ(run.figure.points.x[1], 5);
    EXPECT_EQ(run.figure.points.x[2], 15);
    EXPECT_EQ(run.figure.points.y[1], -5);
    EXPECT_EQ(run.figure.points.y[2], -5);
    EXPECT_EQ(run.view.minX, 5);
    EXPECT_EQ(run.view.maxX, 15);
    EXPECT_EQ(run.view.centreY, -5);
    // 5 units right at scale 3: the bar now runs from column 175 to 205.
    const Snapshot& right = run.snap("right");
    EXPECT_EQ(right.pixel(175, 100), 1);
    EXPECT_EQ(right.pixel(205, 100), 1);
    EXPECT_EQ(right.pixel(174, 100), 0);
}

// The turned bar stands at x 5 from y -5 to 5, and the move lifts it to 0 to 10. Bounds carried
// over from the turn would still give x 0 to 10 and a lowest y of -5.
TEST(MoveCommand, AfterATurnTheCentreIsThatOfTheMovedFigureAlone) {
    // The turn's re-run widens the bounds to x 0..10, y -5..5; the move starts them afresh.
    const auto run = RunFromMenu("3{F3}CC{ENTER}90{ENTER}{UP}", bar);
    EXPECT_NEAR(run.view.minX, 5, 1e-5);
    EXPECT_NEAR(run.view.maxX, 5, 1e-5);
    EXPECT_NEAR(run.view.minY, 0, 1e-5);
    EXPECT_NEAR(run.view.maxY, 10, 1e-5);
}

TEST(MoveCommand, WithoutPointsChangesNothingAndDrawsAgain) {
    const auto run = RunFromMenu("3{LEFT}{SNAP moved}", MakeFigure({}, {}));
    EXPECT_EQ(run.snap("moved").mode, "graphics");
    EXPECT_EQ(run.figure.pointCount, 0);
    // Slot 1 exists in the table even when no point is counted, and the move must leave it alone.
    EXPECT_EQ(run.figure.points.x[1], 0);
}

}  // namespace
}  // namespace trimensa::testing
