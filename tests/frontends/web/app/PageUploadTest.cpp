#include "frontends/web/app/PageUpload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLineReaders.h"
#include "files/StrictFigureFile.h"
#include "program/Figure.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

using testing::FileBytes;
using testing::ScratchFolder;

const std::string cubeObj =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
    "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 2 3 4\nf 5 6 7 8\nl 1 5\nl 2 6\nl 3 7\nl 4 8\n";

// Whether the file went on the drive, and the line the page shows for it.
struct UploadOutcome {
    bool accepted = false;
    std::string line;
};

// Opened in the page, with the readers of the command line standing in for the page's own.
UploadOutcome Upload(const ScratchFolder& drive, const std::string& name, const std::string& bytes,
                     std::size_t size = 0) {
    try {
        return {true,
                PutUploadOnDrive(name, bytes, size == 0 ? bytes.size() : size, drive.path(), 'C',
                                 *NewHostFileSystem(), CommandLineReaders(TRIMENSA_ASSET_READER))};
    } catch (const ExitError& refused) {
        return {false, refused.message};
    }
}

// A figure file goes on the drive byte for byte, under its own DOS name when it has one (stored
// as a Save of that name stores it, so that CAFÉ and CAFÇ stay two files) and else under one of
// ASCII that Load reaches by typing it; a file of that name in another case makes way for it.
TEST(PageUpload, AFigureFileGoesOnTheDriveUnderANameLoadReaches) {
    const std::string house = FileBytes(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/HOUSE.FIG");
    const struct {
        const char* name;
        const char* stored;
        const char* line;
    } cases[] = {
        {"house.fig", "HOUSE.FIG", "house.fig: HOUSE.FIG on drive C: Load HOUSE"},
        {"toolongname.fig", "TOOLONGN.FIG",
         "toolongname.fig: TOOLONGN.FIG on drive C: Load TOOLONGN"},
        {"my house.fig", "MYHOUSE.FIG", "my house.fig: MYHOUSE.FIG on drive C: Load MYHOUSE"},
        {".fig", "FIGURE.FIG", ".fig: FIGURE.FIG on drive C: Load FIGURE"},
        {"CAF\xC3\x89.FIG", "CAF\xC3\x89.FIG",
         "CAF\xC3\x89.FIG: CAF\xC3\x89.FIG on drive C: Load CAF\xC3\x89"},
        {"\xE2\x82\xACURO.fig", "EURO.FIG", "\xE2\x82\xACURO.fig: EURO.FIG on drive C: Load EURO"},
    };
    for (const auto& c : cases) {
        ScratchFolder drive;
        drive.write("house.fig", "an older file of that name, in another case");
        const UploadOutcome outcome = Upload(drive, c.name, house);
        EXPECT_TRUE(outcome.accepted) << c.name << ": " << outcome.line;
        EXPECT_EQ(outcome.line, c.line);
        const std::set<std::string> names = std::string(c.stored) == "HOUSE.FIG"
                                                ? std::set<std::string>{"HOUSE.FIG"}
                                                : std::set<std::string>{"house.fig", c.stored};
        EXPECT_EQ(drive.names(), names) << c.name;
        EXPECT_EQ(drive.read(c.stored), house) << c.name;
    }
    ScratchFolder drive;
    Upload(drive, "CAF\xC3\x89.FIG", house);
    Upload(drive, "CAF\xC3\x87.FIG", house);
    EXPECT_EQ(drive.names(), (std::set<std::string>{"CAF\xC3\x87.FIG", "CAF\xC3\x89.FIG"}));
}

// The one test of a figure file is the strict form the command line takes: a figure padded with
// NUL bytes after its end byte, as old tools leave a record, is taken as `export` takes it, a
// NUL inside its values is not.
TEST(PageUpload, AFigureFileIsTestedOnlyInTheStrictForm) {
    const std::string house = FileBytes(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/HOUSE.FIG");
    ASSERT_EQ(house.back(), '\x1A');
    const std::string padded = house + std::string(128, '\0');
    Figure figure;
    ASSERT_FALSE(ReadStrictFigure(padded, figure)) << "the command line takes it";
    ScratchFolder drive;
    const UploadOutcome taken = Upload(drive, "OLD.FIG", padded);
    EXPECT_TRUE(taken.accepted) << taken.line;
    EXPECT_EQ(drive.read("OLD.FIG"), padded);

    std::string broken = house;
    broken[house.find('\n') + 1] = '\0';
    ASSERT_TRUE(ReadStrictFigure(broken, figure));
    EXPECT_FALSE(Upload(drive, "BROKEN.FIG", broken).accepted);
}

// The points of a figure, and its lines as pairs of points (each pair in the order of the points).
using Point = std::array<float, 3>;
using Edge = std::pair<Point, Point>;
Edge EdgeOf(const Point& a, const Point& b) {
    return a < b ? Edge{a, b} : Edge{b, a};
}
std::vector<Point> PointsOf(const Figure& figure) {
    std::vector<Point> points;
    for (int i = 1; i <= figure.pointCount; ++i)
        points.push_back({figure.points.x[i], figure.points.y[i], figure.points.z[i]});
    return points;
}
std::set<Edge> LinesOf(const Figure& figure) {
    const std::vector<Point> points = PointsOf(figure);
    std::set<Edge> lines;
    for (int i = 1; i <= figure.lineCount; ++i)
        lines.insert(EdgeOf(points.at(figure.lines.fromPoint[i] - 1),
                            points.at(figure.lines.toPoint[i] - 1)));
    return lines;
}

// What a model becomes on drive C: a figure file of its own in the strict form the command line
// reads, under a name Load reaches, holding the model's corners (centred, its largest extent
// made 40 units, depth turned towards the viewer) and its edges; the line says what was taken.
TEST(PageUpload, AModelBecomesAFigureOnTheDrive) {
    {
        ScratchFolder drive;
        const UploadOutcome outcome = Upload(drive, "Cube.obj", cubeObj);
        EXPECT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.line,
                  "Cube.obj: y up (OBJ), 8 points, 12 lines: CUBE.FIG on drive C: Load CUBE");
        ASSERT_EQ(drive.names(), std::set<std::string>{"CUBE.FIG"});
        Figure figure;
        ASSERT_EQ(ReadStrictFigure(drive.read("CUBE.FIG"), figure), std::nullopt);
        // Its corners, every one at (±20, ±20, ±20), and its edges: the twelve that join corners
        // one coordinate apart.
        const std::vector<Point> points = PointsOf(figure);
        EXPECT_EQ(std::set<Point>(points.begin(), points.end()).size(), 8u);
        for (const Point& p : points)
            for (float value : p)
                EXPECT_EQ(std::abs(value), 20.0f);
        const auto lines = LinesOf(figure);
        EXPECT_EQ(lines.size(), 12u);
        for (const auto& [a, b] : lines)
            EXPECT_EQ((a[0] != b[0]) + (a[1] != b[1]) + (a[2] != b[2]), 1);
    }
    {
        // A triangle 2 wide, 3 high and 0.5 deep, its face's corners written with texture and
        // normal numbers counted from the end: its three sides.
        ScratchFolder drive;
        const UploadOutcome outcome =
            Upload(drive, "tri.OBJ", "v 0 0 0\nv 2 0 0\nv 0 3 0.5\nf -3/1 -2/1/1 -1//1\n");
        EXPECT_EQ(outcome.line,
                  "tri.OBJ: y up (OBJ), 3 points, 3 lines: TRI.FIG on drive C: Load TRI");
        Figure figure;
        ASSERT_EQ(ReadStrictFigure(drive.read("TRI.FIG"), figure), std::nullopt);
        const float third = 40.0f / 3;
        const Point a{-third, -20, third / 4}, b{third, -20, third / 4}, c{-third, 20, -third / 4};
        const std::vector<Point> points = PointsOf(figure);
        ASSERT_EQ(points.size(), 3u);
        for (int i = 0; i < 3; ++i)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(points[i][axis], (std::array{a, b, c})[i][axis], 1e-4) << i;
        EXPECT_EQ(LinesOf(figure),
                  (std::set{EdgeOf(points[0], points[1]), EdgeOf(points[1], points[2]),
                            EdgeOf(points[0], points[2])}));
    }
    {
        // A model beyond the figure's tables is simplified until it fits them, and the line
        // gives both sizes: those of the figure on the drive.
        ScratchFolder drive;
        const std::string stl = testing::StlBinary(testing::Torus(80, 40));
        const UploadOutcome outcome = Upload(drive, "Torus knot.stl", stl);
        Figure figure;
        ASSERT_EQ(drive.names(), std::set<std::string>{"TORUSKNO.FIG"});
        ASSERT_EQ(ReadStrictFigure(drive.read("TORUSKNO.FIG"), figure), std::nullopt);
        EXPECT_GT(figure.pointCount, 100);
        EXPECT_LE(figure.pointCount, pointCapacity);
        EXPECT_GT(figure.lineCount, 100);
        EXPECT_LE(figure.lineCount, lineCapacity);
        EXPECT_EQ(outcome.line,
                  "Torus knot.stl: z up (STL), 3 200 points, 9 600 lines, "
                  "simplified to " +
                      std::to_string(figure.pointCount) + " points, " +
                      std::to_string(figure.lineCount) +
                      " lines: TORUSKNO.FIG on drive C: Load TORUSKNO");
    }
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    std::size_t size;  // 0: the bytes' own size
    const char* why;
};

TEST(PageUpload, ARefusedFileIsOneLineAndLeavesTheDriveAsItWas) {
    const std::string house = FileBytes(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/HOUSE.FIG");
    std::string tooManyPoints;
    for (int i = 0; i <= pointCapacity; ++i)
        tooManyPoints += "v " + std::to_string(i) + " 0 0\n";
    const std::string formats = "(OBJ, STL, PLY, OFF, glTF, GLB, 3DS, COLLADA, FBX, 3MF, AMF): ";
    const std::string aFigure =
        "not a model in a format read here " + formats + "it is a figure file";
    const RefusedCase cases[] = {
        {"HOUSE.TXT", house, 0, aFigure.c_str()},
        {"HOUSE", house, 0, aFigure.c_str()},
        {"BIG.FIG", house, 4 * 1024 * 1024 + 1, "larger than 4 MiB"},
        {"BIG.STL", house, 256 * 1024 * 1024 + 1, "larger than 256 MiB"},
        {"PHOTO.FIG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0, "not a figure file"},
        {"PHOTO.OBJ", std::string("v 1 2 3\n\0", 9), 0,
         "line 2: a NUL byte: this is not a text file"},
        {"NOTES.FIG", "these are my notes\r\n", 0, "not a figure file"},
        {"CUT.FIG", house.substr(0, house.size() / 2), 0, "not a figure file"},
        // Figure files as the command line takes them: values apart as Load parts them, no
        // value beyond what the counts call for.
        {"TABS.FIG", "0\t0\r\n 0 \r\n\x1A", 0, "not a figure file"},
        {"EXTRA.FIG", " 0 \r\n 0 \r\n 7 \r\n\x1A", 0, "not a figure file"},
        {"HUGE.OBJ", tooManyPoints, 0, "it has 501 points and no face or line to draw"},
        {"BAD.OBJ", "v 1 2 3\nv 1 2\n", 0, "line 2: a vertex needs x, y and z"},
        {"cloud.ply",
         "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n"
         "property float y\nproperty float z\nend_header\n1 2 3\n",
         0, "it has 1 point and no face or line to draw"},
    };
    for (const RefusedCase& c : cases) {
        ScratchFolder drive;
        drive.write("KEEP.FIG", house);

        const UploadOutcome outcome = Upload(drive, c.name, c.bytes, c.size);

        EXPECT_FALSE(outcome.accepted) << c.name;
        EXPECT_EQ(
            outcome.line.substr(0, std::string(c.name).size() + 2 + std::string(c.why).size()),
            std::string(c.name) + ": " + c.why);
        EXPECT_TRUE(outcome.line.ends_with("; nothing was put on the drive")) << outcome.line;
        EXPECT_EQ(drive.names(), std::set<std::string>{"KEEP.FIG"}) << c.name;
        EXPECT_EQ(drive.read("KEEP.FIG"), house) << c.name;
    }
}

// The page's program takes figure files alone (its models come from the import worker): a
// figure goes on the drive as an upload puts it, a model is refused and leaves the drive alone.
TEST(PageUpload, TheFigureOnlyPathTakesFiguresAndRefusesModels) {
    const std::string house = FileBytes(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/HOUSE.FIG");
    ScratchFolder drive;
    EXPECT_EQ(
        PutFigureOnDrive("house.fig", house, house.size(), drive.path(), 'C', *NewHostFileSystem()),
        "house.fig: HOUSE.FIG on drive C: Load HOUSE");
    EXPECT_EQ(drive.read("HOUSE.FIG"), house);
    for (const char* name : {"CUBE.OBJ", "CUBE"}) {
        try {
            PutFigureOnDrive(name, cubeObj, cubeObj.size(), drive.path(), 'C',
                             *NewHostFileSystem());
            ADD_FAILURE() << name << " was taken";
        } catch (const ExitError& refused) {
            EXPECT_EQ(refused.message,
                      std::string(name) + ": not a figure file; nothing was put on the drive");
        }
        EXPECT_EQ(drive.names(), std::set<std::string>{"HOUSE.FIG"}) << name;
    }
}

}  // namespace
}  // namespace trimensa
