// The strict form of a figure file: what the program writes is in it, and each way out of it is
// named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "files/StrictFigureFile.h"
#include "tests/files/FigureFixture.h"

namespace trimensa::testing {
namespace {

TEST(StrictFigureFile, WhatTheProgramWritesIsInTheForm) {
    for (const char* name : {"CUBE.FIG", "PYRAMID.FIG", "HOUSE.FIG", "VASE.FIG"}) {
        // A file that cannot be opened does not slip through: it gives no bytes, and an empty text
        // is itself reported as a problem.
        std::ifstream file(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        EXPECT_EQ(CheckFigureForm(bytes.str()), std::nullopt) << name;
    }
    // The smallest figure and one near the limits: very large and very small numbers, and line
    // ends at both edges of the 16-bit range. The ends 0 and 9 name no point of this figure, so
    // the form does not ask that a line join points that exist.
    const Figure figures[] = {
        Figure{},
        MakeFigure({{0.5F, -0.25F, 1e10F}, {1.5e-9F, -123456789.0F, 3.4e38F}},
                   {{-32768, 32767}, {0, 9}}),
    };
    for (const Figure& figure : figures)
        EXPECT_EQ(CheckFigureForm(FigureFileBytes(figure)), std::nullopt) << Describe(figure);
    // The other separators the reader takes, and no closing byte.
    EXPECT_EQ(CheckFigureForm("1,0,1,2,3\n"), std::nullopt);
}

TEST(StrictFigureFile, EachWayOutOfTheFormIsNamed) {
    // The number of values follows from the counts: two counts, three for each point and two for
    // each line. With 2 points and no lines that is 2 + 6 + 0 = 8, of which the case with three
    // values has 3. Nothing after the byte 1A is read, so a file that starts with it holds no
    // values. A tab stays inside its value and is named as a question mark.
    const struct {
        std::string_view bytes;
        const char* problem;
    } cases[] = {
        {"", "is not a figure file: it holds no values"},
        {"\x1A 1 0 1 2 3", "is not a figure file: it holds no values"},
        {"v 0 0 0\nv 1 1 1\nl 1 2\n",
         "is not a figure file: its first value 'v' is not a count of points (0 to 500)"},
        {"# 2 points, 1 lines\n",
         "is not a figure file: its first value '#' is not a count of points (0 to 500)"},
        {" 2 \r\nlines\r\n",
         "is not a figure file: its second value 'lines' is not a count of "
         "lines (0 to 749)"},
        {" 900 \r\n 0 \r\n",
         "is not a figure or is too large: its count of points, '900', is not a whole number "
         "(0 to 500)"},
        {" 1.5 \r\n 0 \r\n", "is not a figure or is too large: its count of points, '1.5'"},
        {" 0 \r\n 750 \r\n", "is not a figure or is too large: its count of lines, '750'"},
        {" 1 \r\n", "ends before all its values are read (after the count of points)"},
        {" 2 \r\n 0 \r\n 1 \r\n",
         "ends before all its values are read (3 of the 8 its counts "
         "call for)"},
        {" 1 \r\n 0 \r\n 1 \r\n x \r\n 3 \r\n",
         "is not a figure file: its value 4, 'x', is not a "
         "number"},
        {"1,0,1,,3\n", "is not a figure file: its value 4, '', is not a number"},
        {" 0 \r\n 0 \r\n 99 \r\ngarbage",
         "is not a figure file: it holds 4 values where its counts call for 2"},
        // A tab parts no values, as Load reads them.
        {"1\t0\r\n0\t0\t0\r\n",
         "is not a figure file: its first value '1?0' is not a count of points"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> problem = CheckFigureForm(c.bytes);
        // The text is used on the next line, so a case without a problem has to end the test here.
        ASSERT_TRUE(problem) << c.bytes;
        // Just the start of the message is compared, which lets some cases leave out the range at
        // its end.
        EXPECT_EQ(problem->substr(0, std::string_view(c.problem).size()), c.problem);
    }
}

}  // namespace
}  // namespace trimensa::testing
