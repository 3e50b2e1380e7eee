/*
 * Pins how a line is cut to a window reaching from -319 to 319 across and from -199 to 199 up.
 * ClipToWindow changes the ends in place and says whether to draw; ClipToWindowUnlessOverflow
 * gives an empty result for an overflow where ClipToWindow throws, and ClipAllToWindow does many
 * lines held as columns of coordinates. Clipping one line is checked against a table of cases, and
 * then serves as the measure for clipping many at once.
 */
#include "viewer/Clipping.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "text/Failure.h"

namespace trimensa {
namespace {

struct ClipCase {
    const char* what;
    LineEnds in;
    ClipResult result;
    LineEnds out;  // when drawn
};

TEST(Clipping, MovesEndsOntoTheWindowEdgeOrDropsTheLine) {
    // The sides are cut first, then the top: (-400, 0) to (0, 800) rises 2 for each 1 across, so x
    // = -319 gives y = 162, and y = 199 gives x = -400 + 99.5 = -300.5. A slanted line wholly
    // beyond the right is still drawn, as one point: (400, 50) to (500, 60) carried back to x =
    // 319 gives 50 - 8.1 = 41.9 for both ends.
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
        // A dropped line's ends are left unchecked; its out in the table is only a filler.
        if (c.result == ClipResult::skipLine)
            continue;
        // The table rounds to two places, 265.33 for 265.3333, hence the margin; the next test
        // checks that value exactly.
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
    // The two values differ by 2^-15, about 0.00003, which the 0.02 margin above would let
    // through.
    EXPECT_EQ(ends.x1, 0x1.095554p+8f);
    EXPECT_EQ(ends.y1, 199);
}

// The lines clipped all at once come out bit for bit as ClipToWindow clips each, and overflow
// where it fails: lines from a table of coordinates on and about the window's edges, far out,
// at the limits of single precision and not finite, every pairing of ends.
TEST(Clipping, ManyLinesClippedAtOnceAsEachAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0,      1.5f,   -7.25f,  198.9f, 199,  -199,         199.01f, 250,
                            318.9f, 319,    -319,    319.5f, -400, 1234.5f,      1e7f,    -3e9f,
                            1e30f,  -1e38f, 3.4e38f, inf,    -inf, std::nanf("")};
    std::vector<LineEnds> lines;
    std::uint32_t random = 1;
    auto next = [&] {
        // The lowest bit of this sequence merely alternates, so the index is taken from the upper
        // half. The fixed start gives the same lines in every run.
        random = random * 1664525u + 1013904223u;
        return values[(random >> 16) % std::size(values)];
    };
    for (int i = 0; i < 20000; ++i)
        lines.push_back({next(), next(), next(), next()});
    for (const float x : values) {
        for (const float y : values)
            lines.push_back({x, y, x, y});  // a point, and below level and upright lines
        lines.push_back({x, 5, x, 300});
        lines.push_back({-500, x, 600, x});
    }
    std::vector<float> x0, y0, x1, y1;
    for (const LineEnds& l : lines) {
        x0.push_back(l.x0);
        y0.push_back(l.y0);
        x1.push_back(l.x1);
        y1.push_back(l.y1);
    }
    std::vector<Clipped> results(lines.size());
    // The clipped ends are written back into the four columns, so lines keeps the originals for
    // clipping each alone.
    ClipAllToWindow({x0, y0, x1, y1, results});
    int overflows = 0;
    int skipped = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineEnds alone = lines[i];
        const bool finite = std::isfinite(alone.x0) && std::isfinite(alone.y0) &&
                            std::isfinite(alone.x1) && std::isfinite(alone.y1);
        // A line with an infinite or NaN end counts as an overflow and is not given to the
        // single-line function at all.
        const std::optional<ClipResult> expected =
            finite ? ClipToWindowUnlessOverflow(alone) : std::nullopt;
        const auto& l = lines[i];
        const std::string what = std::to_string(l.x0) + "," + std::to_string(l.y0) + " " +
                                 std::to_string(l.x1) + "," + std::to_string(l.y1);
        if (!expected) {
            ++overflows;
            EXPECT_EQ(results[i], Clipped::overflow) << what;
            continue;
        }
        if (*expected == ClipResult::skipLine) {
            ++skipped;
            EXPECT_EQ(results[i], Clipped::skipLine) << what;
            continue;
        }
        ASSERT_EQ(results[i], Clipped::draw) << what;
        // Bits are compared because == would take 0 and -0 for the same.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(x0[i]), std::bit_cast<std::uint32_t>(alone.x0))
            << what;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(y0[i]), std::bit_cast<std::uint32_t>(alone.y0))
            << what;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(x1[i]), std::bit_cast<std::uint32_t>(alone.x1))
            << what;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(y1[i]), std::bit_cast<std::uint32_t>(alone.y1))
            << what;
    }
    // Each outcome is met often.
    EXPECT_GT(overflows, 1000);
    EXPECT_GT(skipped, 1000);
    EXPECT_GT(static_cast<int>(lines.size()) - overflows - skipped, 1000);
}

TEST(Clipping, AnInfiniteCrossingIsAnOverflow) {
    // Both ends are finite, but the distance across is 6.8e38, past FLT_MAX at about 3.4e38.
    LineEnds ends{-3.4e38f, 0, 3.4e38f, 1e38f};
    EXPECT_EQ(ClipToWindowUnlessOverflow(ends), std::nullopt);
    // Set again, as the call above works on the ends in place.
    ends = {-3.4e38f, 0, 3.4e38f, 1e38f};
    EXPECT_THROW(ClipToWindow(ends), ConsoleFailure);
}

}  // namespace
}  // namespace trimensa
