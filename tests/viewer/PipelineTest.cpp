// The pipeline's arithmetic: bounds, centre, the turn written back in single precision, the
// re-run after a turn and the projected table. The view runs to its waiting loop, where a front
// end without keys ends it.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/Figures.h"
#include "tests/support/ScriptedMachine.h"
#include "text/Failure.h"
#include "viewer/Rotation.h"
#include "viewer/View.h"

namespace trimensa::testing {
namespace {

struct Machine : ScriptedMachine {
    Machine() { program.clearState(); }
    // Draws from the entry step; the run stops in the waiting loop.
    void draw(PipelineStep entry = PipelineStep::resetBounds) {
        EXPECT_THROW(ViewFigure(program, entry), ProgramEnd);
    }
    Figure& figure() { return program.figure; }
    ViewState& view() { return program.view; }
    Point3 point(int i) {
        return {figure().points.x[i], figure().points.y[i], figure().points.z[i]};
    }
    // Sets a turn as the rotate command leaves it.
    void turn(float mode, float s, float c) {
        view().transformMode = mode;
        view().sinAngle = s;
        view().cosAngle = c;
        view().rerunPending = Rerun::pending;
    }
};

TEST(TurnPoint, AppliesTheFormulasOfEachAxis) {
    // (2, 3, 5) turned with sine 0.6 and cosine 0.8: about x (2, 5.4, 2.2), about y (-1.4, 3,
    // 5.2), about z (-0.2, 3.6, 5); worked out apart in single precision, some a unit off those.
    const Coordinates p{2, 3, 5};
    const float s = 0.6f, c = 0.8f;
    const Coordinates aboutX = TurnPoint(p, 1, s, c);
    EXPECT_EQ(aboutX.x, 2);
    EXPECT_EQ(aboutX.y, 0x1.59999ap+2f);  // 5.4f
    EXPECT_EQ(aboutX.z, 0x1.199998p+1f);  // 2.2f less a unit
    const Coordinates aboutY = TurnPoint(p, 2, s, c);
    EXPECT_EQ(aboutY.x, -0x1.666666p+0f);  // -1.4f
    EXPECT_EQ(aboutY.y, 3);
    EXPECT_EQ(aboutY.z, 0x1.4cccccp+2f);  // 5.2f
    const Coordinates aboutZ = TurnPoint(p, 3, s, c);
    EXPECT_EQ(aboutZ.x, -0x1.9999a0p-3f);  // -0.2f and a unit more
    EXPECT_EQ(aboutZ.y, 0x1.cccccep+1f);   // 3.6f and a unit more
    EXPECT_EQ(aboutZ.z, 5);
}

TEST(Pipeline, MeasuresTheBoundsFromTheSentinels) {
    Machine m;
    m.figure() = MakeFigure({{1000, -2000, 3}, {2000, -1500, -4}}, {});
    m.draw();
    EXPECT_EQ(m.view().minX, 999);  // no coordinate below the sentinel
    EXPECT_EQ(m.view().maxX, 2000);
    EXPECT_EQ(m.view().centreX, 1499.5f);
    EXPECT_EQ(m.view().maxY, -999);
    EXPECT_EQ(m.view().minY, -2000);
    EXPECT_EQ(m.view().minZ, -4);
    EXPECT_EQ(m.view().maxZ, 3);
    EXPECT_EQ(m.view().centreZ, -0.5f);
    EXPECT_EQ(m.view().transformMode, 4);
}

TEST(Pipeline, WithoutPointsTheCentreIsTheOriginAndTheTableKeepsItsEntries) {
    Machine m;
    m.figure().figurePresent = true;
    m.program.projected.px[3] = 42;
    m.draw();
    EXPECT_EQ(m.view().minX, 999);
    EXPECT_EQ(m.view().maxX, -999);
    EXPECT_EQ(m.view().centreX, 0);
    EXPECT_EQ(m.view().centreY, 0);
    EXPECT_EQ(m.view().centreZ, 0);
    EXPECT_EQ(m.program.projected.px[3], 42);
}

TEST(Pipeline, ProjectsEveryPointAndNothingElse) {
    Machine m;
    m.figure() = MakeFigure({{4, 6, 0}, {10, -20, 100}, {1, 1, -50}}, {});
    m.program.projected.px[4] = 7;  // from a larger figure viewed before
    m.draw();
    const ProjectedTable& t = m.program.projected;
    EXPECT_EQ(t.px[0], 0);
    EXPECT_EQ(t.py[0], 0);
    EXPECT_EQ(t.px[1], 4);
    EXPECT_EQ(t.py[1], 6);
    EXPECT_EQ(t.px[2], 5);
    EXPECT_EQ(t.py[2], -10);
    EXPECT_EQ(t.px[3], 2);
    EXPECT_EQ(t.px[4], 7);
    EXPECT_EQ(m.point(2).z, 100);  // mode 4 leaves the stored figure alone
}

TEST(Pipeline, TurnsAboutTheCentreAndDrawsOnceMoreAfterWideningTheBounds) {
    Machine m;
    m.figure() = MakeFigure({{0, 0, 0}, {10, 0, 0}}, {{1, 2}});
    m.draw();
    m.turn(3, 1, 0);
    m.draw(PipelineStep::transformPass);
    EXPECT_EQ(m.point(1).x, 5);
    EXPECT_EQ(m.point(1).y, -5);
    EXPECT_EQ(m.point(2).x, 5);
    EXPECT_EQ(m.point(2).y, 5);
    EXPECT_EQ(m.view().minX, 0);
    EXPECT_EQ(m.view().maxX, 10);
    EXPECT_EQ(m.view().minY, -5);
    EXPECT_EQ(m.view().maxY, 5);
    EXPECT_EQ(m.view().centreX, 5);
    EXPECT_EQ(m.view().centreY, 0);
    EXPECT_EQ(m.view().transformMode, 4);
    EXPECT_EQ(m.view().rerunPending, Rerun::done);
    EXPECT_EQ(m.program.projected.py[2], 5);  // projected again after the turn

    // The next turn goes about the centre of the widened bounds, and only once.
    m.turn(3, 1, 0);
    m.draw(PipelineStep::transformPass);
    EXPECT_EQ(m.point(1).x, 10);
    EXPECT_EQ(m.point(1).y, 0);
    EXPECT_EQ(m.point(2).x, 0);
    EXPECT_EQ(m.point(2).y, 0);
    m.draw(PipelineStep::transformPass);  // as a scale command would
    EXPECT_EQ(m.point(1).x, 10);
}

TEST(Pipeline, WritesTheTurnBackInSinglePrecision) {
    Machine m;
    m.figure() = MakeFigure({{1.1f, 2.2f, 3.3f}, {-7.7f, 0.3f, 9.1f}}, {});
    m.draw();
    const ViewState before = m.view();
    const float s = 0.3090170f, c = 0.9510565f;
    m.turn(2, s, c);
    m.draw(PipelineStep::transformPass);
    // Centre (-3.3, 1.25, 6.2000003); the point's turn about y worked out apart, each sum and
    // product rounded to single precision as it is formed: (1.7807982, 2.2, 4.8016109).
    EXPECT_EQ(before.centreX, -3.3f);
    EXPECT_EQ(before.centreY, 1.25f);
    EXPECT_EQ(before.centreZ, 0x1.8ccccep+2f);  // 6.2f and a unit more
    EXPECT_EQ(m.point(1).x, 0x1.c7e264p+0f);
    EXPECT_EQ(m.point(1).y, 2.2f);  // through the shift and back
    EXPECT_EQ(m.point(1).z, 0x1.334d98p+2f);
}

TEST(Pipeline, ASinglePointStaysWhereItIs) {
    Machine m;
    m.figure() = MakeFigure({{5, 6, 7}}, {});
    m.draw();
    EXPECT_EQ(m.view().centreX, 5);
    EXPECT_EQ(m.view().centreY, 6);
    EXPECT_EQ(m.view().centreZ, 7);
    m.turn(1, 0.5f, 0.8660254f);
    m.draw(PipelineStep::transformPass);
    EXPECT_EQ(m.point(1).x, 5);
    EXPECT_EQ(m.point(1).y, 6);
    EXPECT_EQ(m.point(1).z, 7);
}

TEST(Pipeline, AResultBeyondSinglePrecisionIsAnOverflow) {
    const struct {
        const char* what;
        Point3 a, b;
        bool turned;
        Step failedStep;
    } cases[] = {
        // Drawn at first, but the turn puts a coordinate beyond the largest single value.
        {"the turn", {3e38f, 0, 3e38f}, {-3e38f, 0, 3e38f}, true, Step::transformPass},
        {"the projection", {1e36f, 0, -200}, {0, 0, 0}, false, Step::transformPass},
        {"the scaled line", {2e38f, 0, 0}, {0, 0, 0}, false, Step::drawLines},
    };
    for (const auto& c : cases) {
        Machine m;
        m.figure() = MakeFigure({c.a, c.b}, {{1, 2}});
        PipelineStep entry = PipelineStep::resetBounds;
        if (c.turned) {
            m.figure().lineCount = 0;
            m.draw();
            m.turn(2, 0.7071068f, 0.7071068f);
            entry = PipelineStep::transformPass;
        }
        try {
            ViewFigure(m.program, entry);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const ConsoleFailure& failure) {
            EXPECT_EQ(failure.number(), failure::overflow) << c.what;
            EXPECT_EQ(m.program.step, c.failedStep) << c.what;
        }
    }
}

}  // namespace
}  // namespace trimensa::testing
