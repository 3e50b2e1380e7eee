#include "viewer/Projection.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

#include "console/Console.h"
#include "program/Program.h"
#include "text/Failure.h"
#include "viewer/TransformPass.h"

namespace trimensa {
namespace {

constexpr float eyeZ = -100;

TEST(Projection, ScalesByTheDistanceFromTheEye) {
    // The point (5, -3) at depth z, the eye at -100: scaled by 100 / (z + 100).
    const struct {
        float z;
        float px, py;
    } cases[] = {
        {0, 5, -3},
        {100, 2.5f, -1.5f},
        {-50, 10, -6},
        {-99, 500, -300},
        {300, 1.25f, -0.75f},
        // At the eye, behind it, and closer than 0.001 in front of it: the fixed factor 10000.
        {-100, 50000, -30000},
        {-150, 50000, -30000},
        {-99.9995f, 50000, -30000},
    };
    for (const auto& c : cases) {
        const ProjectedPoint p = ProjectPoint(5, -3, c.z, eyeZ);
        EXPECT_FLOAT_EQ(p.px, c.px) << "z " << c.z;
        EXPECT_FLOAT_EQ(p.py, c.py) << "z " << c.z;
    }
}

TEST(Projection, KeepsThePointOnTheAxisAtTheMiddle) {
    for (float z : {-1000.0f, -100.0f, -99.0f, 0.0f, 1e6f}) {
        const ProjectedPoint p = ProjectPoint(0, 0, z, eyeZ);
        EXPECT_EQ(p.px, 0);
        EXPECT_EQ(p.py, 0);
    }
}

TEST(Projection, UsesTheSinglePrecisionQuotient) {
    // 100 / 133.3 * 7.1 is 5.3263316 in double precision (0x1.54e29ep+2 as a float); the
    // distance, the factor and the product each rounded to single precision give one unit less.
    const ProjectedPoint p = ProjectPoint(7.1f, 0, 33.3f, eyeZ);
    EXPECT_EQ(p.px, 0x1.54e29cp+2f);
}

TEST(Projection, APositionBeyondSinglePrecisionIsAnOverflow) {
    try {
        ProjectPoint(1e35f, 0, -150, eyeZ);
        FAIL() << "no failure";
    } catch (const ConsoleFailure& failure) {
        EXPECT_EQ(failure.number(), failure::overflow);
    }
    EXPECT_THROW(ProjectPoint(0, FLT_MAX, -200, eyeZ), ConsoleFailure);
}

// Without a turn the pass projects all the points at once; each must come out bit for bit as
// ProjectPoint gives it, and an overflow must fail at the same point, leaving the points after
// it as they were.
TEST(Projection, TheTransformPassProjectsAsProjectPointAndFailsWhereItWould) {
    Console console;
    auto program = std::make_unique<Program>(console);
    Figure& figure = program->figure;
    figure.pointCount = 300;
    for (int i = 1; i <= figure.pointCount; ++i) {
        figure.points.x[i] = 0.37f * static_cast<float>(i) - 41;
        figure.points.y[i] = 13.3f - 0.11f * static_cast<float>(i * i % 97);
        // Now and then at, behind or just in front of the eye.
        figure.points.z[i] =
            i % 17 == 0 ? eyeZ + (i % 3) * 0.0004f : 2.9f * static_cast<float>(i % 61) - 80;
    }
    program->view.eyeZ = eyeZ;
    program->view.transformMode = 4;
    TransformPass(*program);
    for (int i = 1; i <= figure.pointCount; ++i) {
        const ProjectedPoint p =
            ProjectPoint(figure.points.x[i], figure.points.y[i], figure.points.z[i], eyeZ);
        EXPECT_EQ(program->projected.px[i], p.px) << i;
        EXPECT_EQ(program->projected.py[i], p.py) << i;
    }

    figure.points.x[200] = 1e35f;
    figure.points.z[200] = -150;  // behind the eye: 10000 times 1e35
    program->projected.px.fill(7);
    program->projected.py.fill(7);
    EXPECT_THROW(TransformPass(*program), ConsoleFailure);
    for (int i = 1; i < 200; ++i) {
        EXPECT_EQ(program->projected.px[i],
                  ProjectPoint(figure.points.x[i], figure.points.y[i], figure.points.z[i], eyeZ).px)
            << i;
    }
    for (int i = 200; i <= figure.pointCount; ++i)
        EXPECT_EQ(program->projected.px[i], 7) << i;
}

}  // namespace
}  // namespace trimensa
