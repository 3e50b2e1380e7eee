// Wavefront OBJ models in and out of figures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "files/FigureFile.h"
#include "models/FitModel.h"
#include "models/ObjModel.h"
#include "tests/files/FigureFixture.h"

namespace trimensa::testing {
namespace {

// Of these eight vertices every one is used by three faces. The first two faces carry texture and
// normal parts, one with the texture left empty, and only the number before the first slash may
// count. The mtllib, o, vt, vn, usemtl and s statements must be passed over.
const char* const cubeWithFaces =
    "# a cube of six faces, as modelling tools write it\n"
    "mtllib cube.mtl\n"
    "o Cube\n"
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
    "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vt 0 0\nvt 1 0\nvn 0 0 -1\n"
    "usemtl grey\ns off\n"
    "f 1/1/1 2/2/1 3/1/1 4/2/1\n"
    "f 5//1 6//1 7//1 8//1\n"
    "f -8 -7 -3 -4\n"  // 1 2 6 5
    "f 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

TEST(ObjModel, ACubeOfFacesGivesEightPointsAndTwelveLines) {
    const Model model = ReadObj(cubeWithFaces);
    ASSERT_EQ(model.vertices.size(), 8u);
    ASSERT_EQ(model.lines.size(), 12u);
    // Six faces of four edges name 24 edges, and each edge belongs to two faces, so 12 lines must
    // remain. A face may run along an edge either way, hence the smaller number is put first
    // before comparing. As the list was checked to hold 12 lines, a set of 12 also proves that
    // none is doubled.
    std::set<std::pair<int, int>> edges;
    for (auto [from, to] : model.lines)
        edges.insert({std::min(from, to), std::max(from, to)});
    EXPECT_EQ(edges, (std::set<std::pair<int, int>>{{1, 2},
                                                    {2, 3},
                                                    {3, 4},
                                                    {1, 4},
                                                    {5, 6},
                                                    {6, 7},
                                                    {7, 8},
                                                    {5, 8},
                                                    {2, 6},
                                                    {1, 5},
                                                    {3, 7},
                                                    {4, 8}}));
    const Figure figure = FigureOfModel(model);
    EXPECT_EQ(figure.pointCount, 8);
    EXPECT_EQ(figure.lineCount, 12);
    // Figure points count from 1, so the model's last vertex, at index 7, is point 8. Its z is
    // still 1 because FigureOfModel does not turn the axis; TurnToView does that.
    EXPECT_EQ(figure.points.z[8], 1);
    EXPECT_TRUE(figure.figurePresent);
}

TEST(ObjModel, PolylinesNegativeIndicesContinuationsAndCommentsAreRead) {
    const Model model = ReadObj(
        "v 0 0 0 # the origin\r\n"
        "v 1.5 -2e1 +3 1.0\r\n"  // w ignored
        "v 4 5 \\\n 6\n"         // one statement on two lines
        "l 1 2 3 1\n"            // a closed polyline: three lines
        "l -1/1 -3/2\n"          // 3 to 1 again: lines are kept as they stand
        "p 1\ng group\nvp 0.5\n\n# the end\n");
    ASSERT_EQ(model.vertices.size(), 3u);
    EXPECT_EQ(model.vertices[1], (std::array<float, 3>{1.5F, -20, 3}));
    EXPECT_EQ(model.vertices[2], (std::array<float, 3>{4, 5, 6}));
    // The closing 3 to 1 of the polyline and the separate line from -1 to -3 are both present:
    // with three vertices read, -1 is 3 and -3 is 1.
    EXPECT_EQ(model.lines, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}, {3, 1}}));
}

TEST(ObjModel, AFaceEdgeAlreadyDrawnIsNotTakenAgain) {
    // Two triangles sharing the edge 1-3, and a line 2-1 given first.
    const Model model = ReadObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nl 2 1\nf 1 2 3\nf 1 3 4\n");
    // Each face is walked in order and closed back to its first point. 1-2 is dropped because 2-1
    // is there, then 2-3 and 3-1 are added; the second face finds 1-3 drawn and adds only 3-4 and
    // 4-1.
    EXPECT_EQ(model.lines,
              (std::vector<std::pair<int, int>>{{2, 1}, {2, 3}, {3, 1}, {3, 4}, {4, 1}}));
}

// Only what comes before counts: a line after a face edge is kept as it stands, a face edge
// after a line or face edge of the same points is not, and a face's point given twice in a row
// makes no line.
TEST(ObjModel, WhichLinesAFaceAddsDependsOnlyOnWhatCameBefore) {
    const Model model = ReadObj(
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "f 1 2 2 3\nl 2 1 2\nf 3 2 4\nl 4 4\nf 4 2 1\n");
    // The first face gives 1-2, 2-3 and 3-1, skipping 2-2. The polyline adds 2-1 and 1-2 although
    // both repeat a face edge. The second face adds 2-4 and 4-3, then 4-4 stays because it comes
    // from a line statement, and the last face adds only 1-4.
    EXPECT_EQ(model.lines,
              (std::vector<std::pair<int, int>>{
                  {1, 2}, {2, 3}, {3, 1}, {2, 1}, {1, 2}, {2, 4}, {4, 3}, {4, 4}, {1, 4}}));
}

TEST(ObjModel, IndicesMayNameVerticesGivenLater) {
    // A positive index can therefore be checked only once the whole text has been read.
    EXPECT_EQ(ReadObj("l 1 2\nv 0 0 0\nv 1 1 1\n").lines.size(), 1u);
}

TEST(ObjModel, MalformedStatementsNameTheirLine) {
    const struct {
        // A string_view, because one text holds NUL bytes that would end a C string early. Its
        // length 17 is 8 for the vertex line, 1 for the 7f byte, 3 for the letters, 4 control
        // bytes and the newline. That literal is split since E would otherwise be read as another
        // hex digit.
        std::string_view text;
        // The line where the faulty statement begins, counted from 1 with blank and comment lines
        // included; a continued statement reports its first line. For a missing vertex it is the
        // first statement naming one, though the model's size in the message is the final one.
        int line;
        const char* message;
    } cases[] = {
        {"v 1 2\n", 1, "a vertex needs x, y and z"},
        {"v 0 0 0\n\nv 1 x 2\n", 3, "'x' is not a number"},
        {"v 1 2 1e99\n", 1, "out of range"},
        {"v nan 0 0\n", 1, "not a number"},
        {"v 0 0 0\nl 1\n", 2, "a line needs at least 2 vertices"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", 3, "a face needs at least 3 vertices"},
        {"v 0 0 0\nl 1 0\n", 2, "vertex index 0"},
        {"v 0 0 0\nl 1 -2\n", 2, "reaches before the first vertex"},
        {"v 0 0 0\nl 1 -9223372036854775808\n", 2, "reaches before the first vertex"},
        {"v 0 0 0\nl 1 -9223372036854775809\n", 2, "is not a vertex index"},
        {"v 0 0 0\nl 1 9223372036854775807\n", 2, "is out of range"},
        {"v 0 0 0\nl 1 3\nl 2 1\nv 1 1 1\nl 1 5\n", 2, "vertex 3 does not exist (the model has 2)"},
        {"v 0 0 0\nv 1 1 1\nf 1 2 -9223372036854775807\n", 3, "reaches before"},
        {"v 0 0 0\nl 1 b/2\n", 2, "'b/2' is not a vertex index"},
        {std::string_view("v 0 0 0\n\x7f"
                          "ELF\x02\x01\x00\x00\n",
                          17),
         2, "not a text file"},
        {"v 0 0 0\n# comment\nl 1 \\\n 9\nv 1 1 1\n", 3,
         "vertex 9 does not exist (the model has 2)"},
    };
    for (const auto& c : cases) {
        try {
            ReadObj(c.text);
            // Reached only when nothing was thrown. It does not stop the test, so the remaining
            // cases still run.
            ADD_FAILURE() << c.text << ": read without complaint";
        } catch (const ObjError& error) {
            EXPECT_EQ(error.line, c.line) << c.text;
            // The expected text is only a part of the message, so the wording around it may change
            // freely.
            EXPECT_NE(error.message.find(c.message), std::string::npos)
                << c.text << ": " << error.message;
        }
    }
}

TEST(ObjModel, ExportLeavesOutLinesNamingPointsOutsideTheFigure) {
    // MakeFigure stores line ends unchecked, which is what lets 0, 3 and -1 into a figure of two
    // points.
    const Figure figure =
        MakeFigure({{0, 0, 0}, {1, 2, 3}}, {{1, 2}, {0, 1}, {2, 3}, {-1, 2}, {2, 2}});
    const ObjText obj = WriteObj(figure);
    // 0-1, 2-3 and -1-2 are left out; 2-2 stays, as both its ends exist. The heading still counts
    // all 5 lines of the figure, and a z of 0 is written as 0, without a minus sign.
    EXPECT_EQ(obj.linesLeftOut, 3);
    // z turned round: the view's z points away from the eye, an OBJ model's towards it.
    EXPECT_EQ(obj.text, "# 2 points, 5 lines\nv 0 0 0\nv 1 2 -3\nl 1 2\nl 2 2\n");
}

// FIG -> OBJ -> FIG: the same bytes, for the samples and for values that need every digit.
TEST(ObjModel, FigureFilesComeBackTheSameThroughObj) {
    std::vector<Figure> figures;
    for (const char* name : {"CUBE.FIG", "PYRAMID.FIG", "HOUSE.FIG", "VASE.FIG"}) {
        std::ifstream file(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        FileInput input(bytes.str());
        Figure figure;
        // Fatal, so that a sample that cannot be loaded is not compared as if it were a figure.
        ASSERT_EQ(ReadFigureBytes(input, figure), FigureFileVerdict::loaded) << name;
        figures.push_back(figure);
    }
    // Very small and very large values, a negative zero, and 16777216, which is 2 to the 24th. The
    // lines hold a reversed, a repeated and a zero-length one, which must survive because line
    // statements are never merged.
    figures.push_back(MakeFigure({{1.234567F, -1e-20F, 3.4e38F}, {0.1F, -0.0F, 16777216}},
                                 {{1, 2}, {2, 1}, {1, 2}, {1, 1}}));
    figures.push_back(Figure{});
    for (const Figure& figure : figures) {
        Model model = ReadObj(WriteObj(figure).text);
        // WriteObj turned z round, so this turn is needed to bring back the original sign before
        // the bytes are compared.
        TurnToView(model, UpAxis::y);  // as an OBJ model is imported
        const Figure back = FigureOfModel(model);
        EXPECT_EQ(FigureFileBytes(back), FigureFileBytes(figure)) << Describe(figure);
        // Compares x exactly, without tolerance, though 0 and -0 count as equal here. For the
        // empty figure the loop does not run.
        for (int n = 1; n <= figure.pointCount; ++n)
            EXPECT_EQ(back.points.x[n], figure.points.x[n]);
    }
}

}  // namespace
}  // namespace trimensa::testing
