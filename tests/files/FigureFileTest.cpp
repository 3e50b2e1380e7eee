// The .FIG format: the bytes written, and what the reader makes of any bytes it is given.
#include <gtest/gtest.h>

#include "tests/files/FigureFixture.h"

namespace trimensa::testing {
namespace {

// Figures go out to OUT.FIG and bytes come in from IN.FIG through a Console on a scratch folder,
// so the tests compare real file contents, and figures by the text Describe gives. A read ends in
// one of three ways: loaded is true, loaded is false with failure 0 for a refusal, or failure
// holds the number thrown when the data runs out. Two case tables feed the parameterised tests,
// one for files that load or end too early, one for files that are refused. Point and line slots
// count from 1.
const std::string example57 =
    " 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 10 \r\n-5.5 \r\n 2.25 \r\n 1 \r\n 2 \r\n\x1A";

// The counts come first, points then lines, then x, y, z of each point and the two ends of each
// line: 2 and 1, then 0 0 0, 10 -5.5 2.25, then 1 2.
TEST(FigureFile, WritesTheExampleByteForByte) {
    FigureFixture files;
    const std::string bytes = files.Written(MakeFigure({{0, 0, 0}, {10, -5.5F, 2.25F}}, {{1, 2}}));
    EXPECT_EQ(bytes, example57);
    EXPECT_EQ(bytes.size(), 57u);
    // Written opens the file but does not close it, so 0 here shows that the writer did.
    EXPECT_EQ(files.console.filesOpen(), 0);
}

TEST(FigureFile, WritesAnEmptyFigureAsTwoZeroCounts) {
    FigureFixture files;
    EXPECT_EQ(files.Written(Figure{}), " 0 \r\n 0 \r\n\x1A");
}

TEST(FigureFile, WritesValuesInTheNumberForm) {
    FigureFixture files;
    // A blank stands where a minus would, the zero before the point is dropped and seven digits
    // are kept, so -123456789 becomes -1.234568E+08. The ends are the 16-bit limits; they name no
    // point of this figure and are written all the same.
    const Figure figure = MakeFigure({{0.5F, -0.25F, 1e10F}, {1.5e-9F, -123456789.0F, 1.23456789F}},
                                     {{-32768, 32767}});
    EXPECT_EQ(files.Written(figure),
              " 2 \r\n 1 \r\n .5 \r\n-.25 \r\n 1E+10 \r\n 1.5E-09 \r\n-1.234568E+08 \r\n"
              " 1.234568 \r\n-32768 \r\n 32767 \r\n\x1A");
}

// Saved and loaded again: the same counts, lines and coordinates, to 7 significant digits.
TEST(FigureFile, RoundTripsThroughTheFile) {
    FigureFixture files;
    const Figure figure = MakeFigure(
        {{0, 0, 0}, {10, -5.5F, 2.25F}, {1e10F, -1.5e-9F, 0.5F}, {1234567, -7654321, 0.1F}},
        {{1, 2}, {0, -7}, {999, 4}});
    // Loading and writing again must give the same bytes, so a second save does not drift from the
    // first.
    for (const std::string& bytes : {example57, files.Written(figure)}) {
        Figure loaded;
        ASSERT_TRUE(files.Read(bytes, loaded).loaded);
        EXPECT_EQ(files.Written(loaded), bytes);
    }
    Figure loaded;
    files.Read(files.Written(figure), loaded);
    EXPECT_EQ(Describe(loaded), Describe(figure));

    // 1.23456789 goes out as 1.234568, and the digits beyond the seventh are gone after the load.
    Figure rounded;
    files.Read(files.Written(MakeFigure({{1.23456789F, 0, 0}}, {})), rounded);
    EXPECT_FLOAT_EQ(rounded.points.x[1], 1.234568F);
}

struct ReadCase {
    const char* what;
    const char* bytes;
    const char* figure;  // nullptr: the file is refused or fails
    int failure = 0;     // the failure when it fails
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase; without it a failing case would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.what;
}

class FigureFileReading : public ::testing::TestWithParam<ReadCase> {};

// What the reader takes: values several to a line, blanks and commas, blank lines, E and D
// exponents, text as 0, LF alone as a line end; 1A and the physical end end the data.
const ReadCase readCases[] = {
    {"oneValueToALine", " 1 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n\x1A", "1 points (1,2,3); 0 lines"},
    {"severalToALine", "1 0 1 2 3", "1 points (1,2,3); 0 lines"},
    {"commas", "1,0,1,2,3\r\n", "1 points (1,2,3); 0 lines"},
    {"blanksAndCommas", "  1 ,  0,1 , 2   ,3", "1 points (1,2,3); 0 lines"},
    {"blankLines", " 1 \r\n\r\n\r\n 0 \r\n 1 \r\n\r\n 2 \r\n 3 \r\n", "1 points (1,2,3); 0 lines"},
    {"lineFeedsAlone", "1\n0\n1\n2\n3\n", "1 points (1,2,3); 0 lines"},
    {"exponents", "1\r\n0\r\n1E2\r\n-2.5D-1\r\n+3e+1\r\n", "1 points (100,-0.25,30); 0 lines"},
    {"lettersGiveZero", "1\r\n0\r\n7\r\nABC\r\n9\r\n", "1 points (7,0,9); 0 lines"},
    {"onlyTheCounts", " 0 \r\n 0 \r\n\x1A", "0 points; 0 lines"},
    {"restNotRead", " 0 \r\n 0 \r\n 99 \r\ngarbage", "0 points; 0 lines"},
    {"endpointsRoundHalvesAway", "0 3 1.4 2.5 -2.5 -1.5 32767.4 -32768.4",
     "0 points; 3 lines 1-3 -3--2 32767--32768"},
    {"shortFile", " 2 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n\x1A", nullptr, failure::inputPastEnd},
    {"emptyFile", "", nullptr, failure::inputPastEnd},
    {"onlyOneCount", " 1 \r\n", nullptr, failure::inputPastEnd},
    {"endByteEndsTheData", " 1 \r\n 0 \r\n 5 \r\n\x1A 6 \r\n 7 \r\n", nullptr,
     failure::inputPastEnd},
};

TEST_P(FigureFileReading, ReadsByTheRules) {
    const ReadCase& c = GetParam();
    FigureFixture files;
    Figure figure;
    const ReadOutcome outcome = files.Read(c.bytes, figure);
    EXPECT_EQ(outcome.failure, c.failure);
    // After a thrown failure the fixture closes the files itself; for a file that loads, this
    // shows that the reader closed it.
    EXPECT_EQ(files.console.filesOpen(), 0);
    if (c.figure != nullptr) {
        EXPECT_TRUE(outcome.loaded);
        // Ends print as from-to: 1.4 and 2.5 give 1-3, -2.5 and -1.5 give -3--2.
        EXPECT_EQ(Describe(figure), c.figure);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureFileReading, ::testing::ValuesIn(readCases));

// Counts and endpoints the tables cannot hold: the file is refused, nothing of the figure in
// memory changes, and the file is closed.
struct RefusedCase {
    const char* what;
    // Owns its text, because the cases are joined together from Counts and a tail.
    std::string bytes;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.what;
}

class FigureFileRefusal : public ::testing::TestWithParam<RefusedCase> {};

std::string Counts(const char* points, const char* lines) {
    return std::string(points) + "\r\n" + lines + "\r\n";
}

// The capacities are 500 and 749, so 501 and 750 are the first counts refused. The fractional
// counts have enough values after them that a shortage cannot be the cause. An end is judged after
// rounding: 32767.5 becomes 32768 and is refused, while 32767.4 loads in the table above.
const RefusedCase refusedCases[] = {
    {"pointsBeyondTheCapacity", Counts("501", "0")},
    {"linesBeyondTheCapacity", Counts("0", "750")},
    {"hugeCount", Counts("1E+30", "0")},
    {"negativePoints", Counts("-1", "0")},
    {"negativeLines", Counts("0", "-3")},
    {"fractionalPoints", Counts("2.5", "0") + "1 2 3 4 5 6 7 8 9"},
    {"fractionalLines", Counts("0", ".5") + "1 2"},
    {"endpointAbove16Bits", Counts("0", "1") + "32768 1"},
    {"endpointBelow16Bits", Counts("0", "1") + "1 -32769"},
    {"endpointRoundingAbove16Bits", Counts("0", "1") + "32767.5 1"},
    {"secondLineOutOfRange", Counts("0", "2") + "1 2 1E+06 2"},
};

TEST_P(FigureFileRefusal, LeavesTheFigureInMemoryAsItWas) {
    FigureFixture files;
    Figure figure = MakeFigure({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2}, {2, 3}});
    figure.figurePresent = true;
    const Figure before = figure;
    const ReadOutcome outcome = files.Read(GetParam().bytes, figure);
    EXPECT_FALSE(outcome.loaded);
    // Failure 0 tells a refusal from data that ran out; nothing was thrown, so the reader itself
    // must have closed the file.
    EXPECT_EQ(outcome.failure, 0);
    EXPECT_EQ(files.console.filesOpen(), 0);
    EXPECT_EQ(Describe(figure), Describe(before));
    // Describe shows only the entries within the counts; these compare a whole column, unused
    // slots included.
    EXPECT_EQ(figure.points.x, before.points.x);
    EXPECT_EQ(figure.lines.toPoint, before.lines.toPoint);
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureFileRefusal, ::testing::ValuesIn(refusedCases));

TEST(FigureFile, TakesAFigureThatFillsBothTables) {
    std::string bytes = Counts("500", "749");
    for (int n = 1; n <= 500; ++n)
        bytes += std::to_string(n) + " 0 -" + std::to_string(n) + "\r\n";
    // The first end wraps to stay within 1 to 500 (749 gives 250), while the second runs on to
    // 749, past the last point, and is still accepted.
    for (int n = 1; n <= 749; ++n)
        bytes += std::to_string(n % 500 + 1) + " " + std::to_string(n) + "\r\n";
    FigureFixture files;
    Figure figure;
    ASSERT_TRUE(files.Read(bytes, figure).loaded);
    EXPECT_EQ(figure.pointCount, 500);
    EXPECT_EQ(figure.lineCount, 749);
    EXPECT_EQ(figure.points.z[500], -500);
    EXPECT_EQ(figure.lines.fromPoint[749], 250);
    EXPECT_EQ(figure.lines.toPoint[749], 749);
    Figure again;
    ASSERT_TRUE(files.Read(files.Written(figure), again).loaded);
    EXPECT_EQ(Describe(again), Describe(figure));
}

// A smaller figure replaces the counts and the entries it holds; the slots above stay as they
// were, outside the counts.
TEST(FigureFile, LoadingASmallerFigureKeepsTheSlotsAboveItsCounts) {
    FigureFixture files;
    Figure figure = MakeFigure({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2}, {2, 3}, {3, 1}});
    // One point and one line, then 10 20 30 for the point and 1 1 for the line.
    ASSERT_TRUE(files.Read("1 1 10 20 30 1 1", figure).loaded);
    EXPECT_EQ(Describe(figure), "1 points (10,20,30); 1 lines 1-1");
    // Slot 3 still holds the old third point and line, though both counts are now 1.
    EXPECT_EQ(figure.points.x[3], 7);
    EXPECT_EQ(figure.lines.fromPoint[3], 3);
}

}  // namespace
}  // namespace trimensa::testing
