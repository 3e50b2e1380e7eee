// The sample figures shipped in data/: each loads, is written in exactly the program's own
// format, and joins only points it has.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/figure/FigureKeys.h"
#include "tests/files/FigureFixture.h"

namespace trimensa::testing {
namespace {

const std::filesystem::path dataFolder = TRIMENSA_SOURCE_DATA_DIR;

struct Sample {
    const char* name;
    int points;
    int lines;
};

// VASE sits at the upper limit of 500 points, and its 740 lines come close to the 749 a figure can
// hold.
const Sample samples[] = {
    {"CUBE", 8, 12},
    {"PYRAMID", 5, 8},
    {"HOUSE", 14, 20},
    {"VASE", 500, 740},
};

TEST(SampleFigures, EachIsAWellFormedFigure) {
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::string bytes = FileBytes(dataFolder / (std::string(sample.name) + ".FIG"));
        FigureFixture files;
        Figure figure;
        // A failed load ends the whole test, samples after it included, because the counts and
        // line ends below would describe no figure.
        ASSERT_TRUE(files.Read(bytes, figure).loaded);
        EXPECT_EQ(figure.pointCount, sample.points);
        EXPECT_EQ(figure.lineCount, sample.lines);
        // Lines and points are numbered from 1. A line end of 0 or past the last point can be
        // loaded and saved, so a sample that had one would fail nowhere but here.
        for (int n = 1; n <= figure.lineCount; ++n) {
            EXPECT_TRUE(figure.lines.fromPoint[n] >= 1 &&
                        figure.lines.fromPoint[n] <= figure.pointCount)
                << n;
            EXPECT_TRUE(figure.lines.toPoint[n] >= 1 &&
                        figure.lines.toPoint[n] <= figure.pointCount)
                << n;
        }
        // A sample with other separators or another spelling of a number would load, but would not
        // come back byte for byte.
        EXPECT_EQ(files.Written(figure), bytes) << "not in the program's own format";
    }
}

TEST(SampleFigures, EachLoadsInTheProgram) {
    ScriptOptions options;
    options.drives['C'] = dataFolder;
    for (const Sample& sample : samples) {
        const ScriptResult run = RunScript("6" + Typed(sample.name) + "{SNAP loaded}", options);
        EXPECT_EQ(Trimmed(run.snap("loaded"), 1), "FILE LOADED....") << sample.name;
    }
}

}  // namespace
}  // namespace trimensa::testing
