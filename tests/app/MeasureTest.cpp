// measure through the real binary: distances, angles, lengths and the survey of a figure, exact
// and in the listings' number form, and the numbers it refuses.
#include <gtest/gtest.h>

#include "files/FigureFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/support/Figures.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

// A 3-4-5 triangle with its right angle at point 2, a point no line uses, a line given twice
// (the other way round), one of no length and a point at half a unit.
Figure Triangle() {
    return MakeFigure({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0.5F, -2, 7}, {1, 1, 1}},
                      {{1, 2}, {2, 3}, {3, 1}, {2, 1}, {5, 5}});
}

TEST(Measure, AFigureOfKnownDistancesMeasuresThemExactly) {
    ScratchFolder folder;
    folder.write("TRI.FIG", FigureFileBytes(Triangle()));
    const struct {
        std::string arguments;
        std::string printed;
    } cases[] = {
        {"1 3", "distance from point 1 to point 3: 5 units\n"},
        {"3 1", "distance from point 3 to point 1: 5 units\n"},
        {"1 2 3", "angle at point 2 from point 1 to point 3: 90 degrees\n"},
        {"2 1 3", "angle at point 1 from point 2 to point 3: 53.1301 degrees\n"},
        {"1 4", "distance from point 1 to point 4: 7.29726 units\n"},
        {"1 2 1", "angle at point 2 from point 1 to point 1: 0 degrees\n"},
        {"--line 2", "line 2 from point 2 to point 3: 4 units\n"},
        // Fitted to 70 mm across (the box's largest extent, 7 units in z) and a unit a mm.
        {"1 3 --units mm --size 70", "distance from point 1 to point 3: 50 mm\n"},
        {"--line 1 --true-scale", "line 1 from point 1 to point 2: 3 mm\n"},
        {"--all",
         "5 points, 5 lines\n"
         "bounding box: x 0 to 3, y -2 to 4, z 0 to 7; 3 by 6 by 7 units\n"
         "total length of the lines: 15 units\n"
         "shortest line: line 5 from point 5 to point 5, 0 units\n"
         "longest line: line 3 from point 3 to point 1, 5 units\n"
         "points used by no line: 4\n"
         "lines used twice: lines 1 and 4 (points 1 and 2)\n"
         "lines of no length: 5\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunBinary("measure TRI.FIG " + c.arguments, folder.path());
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output, c.printed) << c.arguments;
    }
}

// A coordinate under one prints as the listing prints it, without a leading zero.
TEST(Measure, LengthsTakeTheListingsNumberForm) {
    ScratchFolder folder;
    folder.write("HALF.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}, {0.5F, 0, 0}}, {{1, 2}})));
    const Outcome run = RunBinary("measure HALF.FIG --all", folder.path());
    EXPECT_NE(run.output.find("bounding box: x 0 to .5, y 0 to 0"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("total length of the lines: .5 units"), std::string::npos);
}

TEST(Measure, NumbersOutsideTheFigureAreRefusedInOneLine) {
    ScratchFolder folder;
    folder.write("TRI.FIG", FigureFileBytes(Triangle()));
    folder.write("ODD.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}}, {{1, 9}})));
    const struct {
        std::string arguments;
        int status;
        std::string line;
    } cases[] = {
        {"TRI.FIG 1 9", 1, "there is no point 9: the figure has points 1 to 5"},
        {"TRI.FIG 0 2", 1, "there is no point 0: the figure has points 1 to 5"},
        {"TRI.FIG 1 x", 2, "'x' is not a point number"},
        {"TRI.FIG 1 2.5", 2, "'2.5' is not a point number"},
        {"TRI.FIG --line 6", 1, "there is no line 6: the figure has lines 1 to 5"},
        {"TRI.FIG --line one", 2, "--line takes a line number, not 'one'"},
        {"TRI.FIG 1 1 2", 1, "point 1 is where point 1 is: there is no angle there"},
        {"ODD.FIG --line 1", 1, "line 1 from point 1 to point 9 names a point outside"},
        {"TRI.FIG 1 2 --units mm", 2, "--units mm needs the figure's size"},
        {"TRI.FIG 1 2 --units in --size 3", 2, "--units takes mm, not 'in'"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunBinary("measure " + c.arguments, folder.path());
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find("trimensa: measure: " + c.line), std::string::npos)
            << c.arguments << ": " << run.output;
        if (c.status == 1) {
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.arguments;
        }
    }
}

}  // namespace
}  // namespace trimensa::testing
