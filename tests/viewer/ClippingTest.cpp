#include "viewer/Clipping.h"

#include <gtest/gtest.h>

namespace trimensa {
namespace {

struct ClipCase {
    const char* what;
    LineEnds in;
    ClipResult result;
    LineEnds out;  // when drawn
};

TEST(Clipping, MovesEndsOntoTheWindowEdgeOrDropsTheLine) {
    const ClipCase cases[] = {
        {"both inside", {0, 0, 100, 50}, ClipResult::draw, {0, 0, 100, 50}},
        {"beyond the top", {100, 0, 100, 300}, ClipResult::draw, {100, 0, 100, 199}},
        {"horizontal beyond the top", {-300, 250, 300, 250}, ClipResult::skipLine, {}},
        {"vertical beyond the right", {400, -100, 400, 100}, ClipResult::skipLine, {}},
        {"beyond the right", {0, 0, 400, 100}, ClipResult::draw, {0, 0, 319, 79.75f}},
        {"beyond right and top, meets the top",
         {0, 0, 400, 300},
         ClipResult::draw,
         {0, 0, 265.33f, 199}},
        {"both beyond the right", {400, 50, 500, 60}, ClipResult::draw, {319, 41.9f, 319, 41.9f}},
        {"corner to corner",
         {-500, -300, 500, 300},
         ClipResult::draw,
         {-319, -191.4f, 319, 191.4f}},
        {"a point inside", {0, 199, 0, 199}, ClipResult::draw, {0, 199, 0, 199}},
        {"a point outside", {0, 250, 0, 250}, ClipResult::skipLine, {}},
        {"a point at the eye", {0, 0, 150000, 150000}, ClipResult::draw, {0, 0, 199, 199}},
        {"both beyond the top, meeting it outside",
         {-300, 250, 300, 260},
         ClipResult::skipLine,
         {}},
        {"beyond the left, then beyond the top",
         {-400, 0, 0, 800},
         ClipResult::draw,
         {-319, 162, -300.5f, 199}},
        // |y| = 199 exactly: inside while |x| < 319, the corner case at |x| >= 319.
        {"on the top edge", {0, 0, 318, 199}, ClipResult::draw, {0, 0, 318, 199}},
        {"on the top edge at the side", {0, 0, 319, 199}, ClipResult::draw, {0, 0, 319, 199}},
        {"at the side, vertical, skipped before the top",
         {319, 0, 319, 250},
         ClipResult::skipLine,
         {}},
    };
    for (const ClipCase& c : cases) {
        LineEnds ends = c.in;
        ASSERT_EQ(ClipToWindow(ends), c.result) << c.what;
        if (c.result == ClipResult::skipLine)
            continue;
        EXPECT_NEAR(ends.x0, c.out.x0, 0.02) << c.what;
        EXPECT_NEAR(ends.y0, c.out.y0, 0.02) << c.what;
        EXPECT_NEAR(ends.x1, c.out.x1, 0.02) << c.what;
        EXPECT_NEAR(ends.y1, c.out.y1, 0.02) << c.what;
    }
}

TEST(Clipping, ComputesTheMeetingPointInSinglePrecision) {
    // (0, 0) to (400, 300) meets y = 199 at x = 265.3333... (0x1.095556p+8 as a float); the
    // product, quotient and sum each rounded to single precision give two units less.
    LineEnds ends{0, 0, 400, 300};
    ClipToWindow(ends);
    EXPECT_EQ(ends.x1, 0x1.095554p+8f);
    EXPECT_EQ(ends.y1, 199);
}

}  // namespace
}  // namespace trimensa
