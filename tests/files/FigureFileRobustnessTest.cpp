// Any bytes as a figure file: the reader loads, refuses or fails with 62, and never writes past
// the tables or leaves a file open.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tests/files/FigureFixture.h"

namespace trimensa::testing {
namespace {

// Mostly the pieces a figure file is made of, with stray bytes among them.
std::string RandomFile(std::mt19937& random) {
    static constexpr std::array<const char*, 16> pieces = {
        " ",  ",",  "\r\n", "\n",  "\r",  "\x1A",  "-",     ".",
        "E+", "D-", "1",    "500", "749", "32768", "1E+38", "x"};
    std::string bytes;
    const int length = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < length; ++i) {
        if (random() % 8 == 0) {
            bytes += static_cast<char>(random() % 256);
        } else if (random() % 3 == 0) {
            bytes += std::to_string(std::uniform_int_distribution<int>(-3, 12)(random));
        } else {
            bytes += pieces[random() % pieces.size()];
        }
    }
    return bytes;
}

TEST(FigureFileRobustness, AnyBytesLoadAreRefusedOrEndTooEarly) {
    std::mt19937 random(20261222);
    FigureFixture files;
    int loaded = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::string bytes = RandomFile(random);
        Figure figure;
        const ReadOutcome outcome = files.Read(bytes, figure);
        ASSERT_TRUE(outcome.loaded || outcome.failure == 0 ||
                    outcome.failure == failure::inputPastEnd)
            << outcome.failure;
        ASSERT_EQ(files.console.filesOpen(), 0);
        ASSERT_TRUE(figure.pointCount >= 0 && figure.pointCount <= pointCapacity);
        ASSERT_TRUE(figure.lineCount >= 0 && figure.lineCount <= lineCapacity);
        loaded += outcome.loaded;
    }
    EXPECT_GT(loaded, 30) << "the generator should make some loadable files too";
}

}  // namespace
}  // namespace trimensa::testing
