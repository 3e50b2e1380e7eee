// The format over bytes in memory (the command line's way) gives what the Console's file gives.
#include <gtest/gtest.h>

#include "tests/files/FigureFixture.h"

namespace trimensa::testing {
namespace {

TEST(FigureFileBytes, AreTheBytesTheConsoleWrites) {
    FigureFixture files;
    const Figure figures[] = {
        Figure{},
        MakeFigure({{0, 0, 0}, {10, -5.5F, 2.25F}}, {{1, 2}}),
        MakeFigure({{0.5F, -0.25F, 1e10F}, {1.5e-9F, -123456789.0F, 1.23456789F}},
                   {{-32768, 32767}, {0, 9}}),
    };
    for (const Figure& figure : figures)
        EXPECT_EQ(FigureFileBytes(figure), files.Written(figure));
}

// Each case read both ways: the same verdict, the same failure, the same figure after it.
TEST(FigureFileBytes, ReadAsTheConsoleReadsThem) {
    const char* const cases[] = {
        " 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 10 \r\n-5.5 \r\n 2.25 \r\n 1 \r\n 2 \r\n\x1A",
        "1,0,1,2,3\r\n",
        "1\n0\n1E2\n-2.5D-1\nABC\n",
        "0 3 1.4 2.5 -2.5 -1.5 32767.4 -32768.4",
        " 0 \r\n 0 \r\n 99 \r\ngarbage",
        " 1 \r\n 0 \r\n 5 \r\n\x1A 6 \r\n 7 \r\n",
        "",
        "501\r\n0\r\n",
        "2.5 0 1 2 3 4 5 6",
        "0 1 32768 1",
    };
    FigureFixture files;
    for (const char* bytes : cases) {
        Figure byConsole = MakeFigure({{1, 2, 3}}, {{1, 1}});
        Figure byBytes = byConsole;
        const ReadOutcome expected = files.Read(bytes, byConsole);
        ReadOutcome outcome;
        try {
            FileInput input(bytes);
            outcome.loaded = ReadFigureBytes(input, byBytes) == FigureFileVerdict::loaded;
        } catch (const ConsoleFailure& failed) {
            outcome.failure = failed.number();
        }
        EXPECT_EQ(outcome.loaded, expected.loaded) << bytes;
        EXPECT_EQ(outcome.failure, expected.failure) << bytes;
        EXPECT_EQ(Describe(byBytes), Describe(byConsole)) << bytes;
    }
}

}  // namespace
}  // namespace trimensa::testing
