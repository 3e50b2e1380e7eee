// The limits, reached end to end: a loaded figure that fills both tables leaves no room for a
// typed point or line, lines longer than 255 characters are taken in part by the forms and the
// reader, and the failures that only a file can bring (a file too large to read, a value beyond
// single precision) end where the error handler says.
#include <gtest/gtest.h>

#include "storage/FileSystem.h"
#include "tests/figure/FigureKeys.h"

namespace trimensa::testing {
namespace {

std::string Line(const std::string& value) {
    return " " + value + " \r\n";
}

// 500 points (n, -n, 2n) and 749 lines, in the form the program writes.
std::string FullFigureFile() {
    std::string bytes = Line("500") + Line("749");
    for (int n = 1; n <= 500; ++n) {
        bytes += Line(std::to_string(n)) + "-" + std::to_string(n) + " \r\n" +
                 Line(std::to_string(2 * n));
    }
    for (int n = 1; n <= 749; ++n)
        bytes += Line(std::to_string(n % 500 + 1)) + Line(std::to_string(n % 499 + 1));
    return bytes + "\x1A";
}

ScriptOptions OnDriveC(const ScratchFolder& driveC) {
    ScriptOptions options;
    options.drives['C'] = driveC.path();
    return options;
}

TEST(Limits, ALoadedFullFigureTakesNoTypedPointOrLine) {
    ScratchFolder driveC;
    const std::string full = FullFigureFile();
    driveC.write("FULL.FIG", full);
    const ScriptResult run =
        RunScript("6FULL{ENTER}{ENTER}1{SNAP points}7{ENTER}{SNAP refused}q{ENTER}{SNAP lines}" +
                      std::string("1{ENTER}{SNAP lineRefused}q{ENTER}5AGAIN{ENTER}{ENTER}"),
                  OnDriveC(driveC));
    EXPECT_EQ(Trimmed(run.snap("points"), 10), "POINT # 501");
    EXPECT_EQ(run.snap("refused").sounds, (std::vector<std::pair<float, float>>{refusalSound}));
    EXPECT_EQ(Trimmed(run.snap("refused"), 10), "POINT # 501");
    EXPECT_EQ(Trimmed(run.snap("lines"), 10), "LINE # 750");
    EXPECT_EQ(run.snap("lineRefused").sounds, (std::vector<std::pair<float, float>>{refusalSound}));
    // Nothing was added: the figure saves back to the file it came from.
    EXPECT_EQ(driveC.read("AGAIN.FIG"), full);
}

// The forms take the first 255 characters of a longer line; the x answer is read from its start.
TEST(Limits, ALineLongerThanTheInputTakesIsCutAndTheFormGoesOn) {
    ScratchFolder driveC;
    const std::string longX = "12" + std::string(400, 'a');
    const std::string longY = std::string(253, ' ') + "-3" + "999";  // the 999 is cut off
    const ScriptResult run =
        RunScript("1" + Typed(longX) + Typed(longY) + Typed("4") + Typed("q") + Typed("1") +
                      Typed(std::string(254, '0') + "1") + Typed("q") + "5LONG{ENTER}{ENTER}",
                  OnDriveC(driveC));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(driveC.read("LONG.FIG"), Line("1") + Line("1") + Line("12") + "-3 \r\n" + Line("4") +
                                           Line("1") + Line("1") + "\x1A");
}

// Value lines far longer than 255 characters: a number is read to its end, however long, and
// one beyond single precision is held at the largest value.
TEST(Limits, TheReaderTakesValuesOfAnyLength) {
    ScratchFolder driveC;
    driveC.write("LONG.FIG", std::string(300, ' ') + "1 0\r\n" + std::string(290, '0') + "7\r\n2" +
                                 std::string(299, '0') + ", -1, .5\r\n\x1A");
    const ScriptResult run = RunScript("6LONG{ENTER}{ENTER}5BACK{ENTER}{ENTER}", OnDriveC(driveC));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(driveC.read("BACK.FIG"),
              Line("1") + Line("0") + Line("7") + Line("3.402823E+38") + "-1 \r\n" + "\x1A");
}

struct FailureCase {
    const char* what;
    std::string file;  // FIG.FIG on drive C
    std::string keys;
    std::string firstRow;  // what the final screen's first row begins with
    int exitStatus;
};

// Failures reached by typing or through a file, each where it first can be met.
TEST(Limits, FailuresThatOnlyTypedOrReadValuesBring) {
    const std::string farPoint = Line("2") + Line("1") + Line("0") + Line("0") + Line("0");
    const FailureCase cases[] = {
        {"typedCoordinatesOverflowInTheView", "",
         CreateKeys({{"0", "0", "0"}, {"2e38", "0", "0"}}, {{"1", "2"}}) + "3", "Overflow in ", 1},
        {"aLoadedValueBeyondSinglePrecisionOverflowsAfterTheLoad",
         farPoint + "9" + std::string(300, '9') + "\r\n 0 \r\n 0 \r\n 1 \r\n 2 \r\n\x1A",
         "6FIG{ENTER}{ENTER}3", "SYSTEM ERROR : 6 ", 1},
        {"aFigurePaddedPastTheLimitIsTooLarge",
         Line("1") + Line("0") + Line("1") + Line("2") + Line("3") +
             std::string(FileSystem::maxFileBytes, ' ') + "\x1A",
         "6FIG{ENTER}", "ENTER NAME OF FILE TO LOAD :FIG", 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder driveC;
        if (!c.file.empty())
            driveC.write("FIG.FIG", c.file);
        const ScriptResult run = RunScript(c.keys, OnDriveC(driveC));
        const Snapshot& end = run.final();
        EXPECT_EQ(Trimmed(end, 1).rfind(c.firstRow, 0), 0u) << Trimmed(end, 1);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        EXPECT_EQ(end.filesOpen, 0);
        if (c.exitStatus == 0) {
            // The failed open's layout, with the reason of a file that is there.
            EXPECT_EQ(Trimmed(end, 4), "ERROR -- (PROBALBLE CAUSE)...");
            EXPECT_EQ(Trimmed(end, 5), "FILE IS NOT A FIGURE OR IS TOO LARGE.");
        }
    }
}

}  // namespace
}  // namespace trimensa::testing
