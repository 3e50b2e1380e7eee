#include "viewer/Projection.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "console/Failure.h"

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

}  // namespace
}  // namespace trimensa
