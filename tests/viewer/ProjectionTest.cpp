#include "viewer/Projection.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "console/Failure.h"

namespace trimensa {
namespace {

constexpr float eyeZ = -100;

TEST(Projection, ScalesByTheDistanceFromTheEye) {
    const struct {
        float z;
        float factor;
    } cases[] = {
        {0, 1},
        {100, 0.5f},
        {-50, 2},
        {-99, 100},
        {300, 0.25f},
        // At the eye, behind it, and closer than 0.001 in front of it: the fixed factor.
        {-100, 10000},
        {-150, 10000},
        {-99.9995f, 10000},
    };
    for (const auto& c : cases) {
        const ProjectedPoint p = ProjectPoint(5, -3, c.z, eyeZ);
        EXPECT_FLOAT_EQ(p.px, 5 * c.factor) << "z " << c.z;
        EXPECT_FLOAT_EQ(p.py, -3 * c.factor) << "z " << c.z;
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
    const float z = 33.3f;
    const float factor = eyeZ / (eyeZ - z);
    const ProjectedPoint p = ProjectPoint(7.1f, 0, z, eyeZ);
    EXPECT_EQ(p.px, factor * 7.1f);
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

}  // namespace
}  // namespace trimensa
