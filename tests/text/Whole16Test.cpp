#include "text/Whole16.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "tests/text/FailureOf.h"
#include "text/Failure.h"

namespace trimensa::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Every reader of a 16-bit whole number (typed fields, line endpoints typed or filed, the
// background colour) goes through this one test; NaN and the infinities are refused like any
// other value out of range.
TEST(Whole16, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
    const struct {
        double value;
        std::optional<std::int16_t> whole;
    } cases[] = {
        {0, 0},
        {1.4, 1},
        {0.5, 1},
        {-0.5, -1},
        {-0.4, 0},
        {2.5, 3},
        {-2.5, -3},
        {32767, 32767},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768, -32768},
        {-32768.4, -32768},
        {-32768.5, std::nullopt},
        {1e10, std::nullopt},
        {infinity, std::nullopt},
        {-infinity, std::nullopt},
        {nan, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Whole16(c.value), c.whole) << c.value;
        EXPECT_EQ(FailureOf([&] { ToWhole16(c.value); }), c.whole ? 0 : failure::overflow)
            << c.value;
        if (c.whole) {
            EXPECT_EQ(ToWhole16(c.value), *c.whole) << c.value;
        }
    }
}

TEST(ToWhole16, RoundsHalvesAwayFromZeroWithinSixteenBits) {
    EXPECT_EQ(ToWhole16(2.5), 3);
    EXPECT_EQ(ToWhole16(-2.5), -3);
    EXPECT_EQ(ToWhole16(1.4), 1);
    EXPECT_EQ(ToWhole16(32767.4), 32767);
    EXPECT_EQ(ToWhole16(-32768.4), -32768);
    EXPECT_THROW(ToWhole16(32767.5), ConsoleFailure);
    EXPECT_THROW(ToWhole16(-32768.5), ConsoleFailure);
}

}  // namespace
}  // namespace trimensa::testing
