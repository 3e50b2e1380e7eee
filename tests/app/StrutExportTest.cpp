// export --struts through the real binary: a figure as closed, outward shells of the solids'
// own volume, in STL and 3MF, and the figures it refuses or trims.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <numeric>

#include "files/FigureFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/support/Figures.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

using Corner = std::array<float, 3>;
using Triangle = std::array<int, 3>;

// A binary STL file's triangles over its corners, each corner found by its exact coordinates.
struct StlMesh {
    // Each distinct position is kept once, in the order first met; the triangles name it by its
    // index, counted from 0.
    std::vector<Corner> corners;
    std::vector<Triangle> triangles;
};

// Reads the binary layout: 80 bytes of header, a 4 byte count, then 50 bytes for each triangle,
// made of a 12 byte normal, three corners of 12 bytes and 2 more bytes. Corner 1 of triangle 2
// therefore starts at 84 + 100 + 12 + 12 = 208. The normals are skipped, because the tests judge
// direction by the order of the corners.
StlMesh ReadStl(const std::string& bytes) {
    StlMesh mesh;
    std::uint32_t count = 0;
    EXPECT_GE(bytes.size(), 84U);
    std::memcpy(&count, bytes.data() + 80, 4);
    EXPECT_EQ(bytes.size(), 84 + 50 * static_cast<std::size_t>(count));
    std::map<Corner, int> numbers;
    for (std::uint32_t t = 0; t < count; ++t) {
        Triangle triangle{};
        for (int k = 0; k < 3; ++k) {
            Corner corner{};
            std::memcpy(corner.data(), bytes.data() + 84 + 50 * t + 12 + 12 * k, 12);
            // The number offered is the next free one. When the corner is known already, emplace
            // leaves the map alone and returns the earlier entry, and that is how triangles come
            // to share corners. The comparison is exact, so corners that differ in the last bit
            // stay apart.
            const auto [at, added] = numbers.emplace(corner, static_cast<int>(mesh.corners.size()));
            if (added)
                mesh.corners.push_back(corner);
            triangle[k] = at->second;
        }
        mesh.triangles.push_back(triangle);
    }
    return mesh;
}

// The triangles of each shell: those joined through shared corners.
std::vector<std::vector<Triangle>> Shells(const StlMesh& mesh) {
    // A union-find over the corners, where each corner starts as its own root. Struts and nodes
    // may overlap in space and still count as separate shells, as long as they have no corner
    // position in common.
    std::vector<int> parent(mesh.corners.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int v) {
        // Each step also hangs the corner on its grandparent, which shortens the path for later
        // searches without changing the root.
        while (parent[v] != v)
            v = parent[v] = parent[parent[v]];
        return v;
    };
    for (const Triangle& t : mesh.triangles) {
        // Both other corners are joined to the first one's root. Joining corners that have the
        // same root already changes nothing.
        parent[root(t[1])] = root(t[0]);
        parent[root(t[2])] = root(t[0]);
    }
    std::map<int, std::vector<Triangle>> shells;
    // Grouping needs a second pass: a root may still change until the last triangle has been
    // joined, so grouping earlier could split one shell over two keys.
    for (const Triangle& t : mesh.triangles)
        shells[root(t[0])].push_back(t);
    std::vector<std::vector<Triangle>> list;
    for (auto& [first, triangles] : shells)
        list.push_back(std::move(triangles));
    return list;
}

// The volume a shell holds, positive when its triangles face outward.
double Volume(const StlMesh& mesh, const std::vector<Triangle>& shell) {
    // Adds up the signed tetrahedra between the origin and each triangle. The corners (1,0,0),
    // (0,1,0), (0,0,1) give 1 * (1 * 1 - 0 * 0) / 6 = 1/6, and swapping two of them gives -1/6.
    // For a closed shell the parts outside it cancel, so the place of the origin does not matter.
    double volume = 0;
    for (const Triangle& t : shell) {
        const Corner& a = mesh.corners[t[0]];
        const Corner& b = mesh.corners[t[1]];
        const Corner& c = mesh.corners[t[2]];
        volume += (double{a[0]} * (double{b[1]} * c[2] - double{b[2]} * c[1]) -
                   double{a[1]} * (double{b[0]} * c[2] - double{b[2]} * c[0]) +
                   double{a[2]} * (double{b[0]} * c[1] - double{b[1]} * c[0])) /
                  6;
    }
    return volume;
}

// The edges are 2 * half long, and the lines name their points from 1. Cube(10) therefore has 12
// edges of 20.
Figure Cube(float half) {
    return MakeFigure({{-half, -half, -half},
                       {half, -half, -half},
                       {half, half, -half},
                       {-half, half, -half},
                       {-half, -half, half},
                       {half, -half, half},
                       {half, half, half},
                       {-half, half, half}},
                      {{1, 2},
                       {2, 3},
                       {3, 4},
                       {4, 1},
                       {5, 6},
                       {6, 7},
                       {7, 8},
                       {8, 5},
                       {1, 5},
                       {2, 6},
                       {3, 7},
                       {4, 8}});
}

TEST(StrutExport, ACubesStrutsAreTwentyClosedShellsOfTheSolidsVolume) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", FigureFileBytes(Cube(10)));
    // Without --node the ball is one and a half times the strut: 2 gives 3, and 3 gives 4.5. The
    // last case stretches the 20 units of the cube to 40 mm, while the strut's 3 is already in mm.
    const struct {
        std::string options;
        double strut, node, edge;  // in the file's length
    } cases[] = {
        {"--struts 2", 2, 3, 20},
        {"--struts 1.5 --node 4 --segments 7", 1.5, 4, 20},
        // 40 mm across: every length doubled.
        {"--struts 3 --units mm --size 40", 3, 4.5, 40},
    };
    for (const auto& c : cases) {
        const Outcome run = RunBinary("export CUBE.FIG cube.stl " + c.options, folder.path());
        ASSERT_EQ(run.status, 0) << c.options << ": " << run.output;
        const StlMesh mesh = ReadStl(folder.read("cube.stl"));
        const std::vector<std::vector<Triangle>> shells = Shells(mesh);
        // One shell for each of the 12 lines and one for each of the 8 points.
        ASSERT_EQ(shells.size(), 12U + 8U) << c.options;
        double total = 0;
        for (const std::vector<Triangle>& shell : shells) {
            // Every edge is met once each way: the shell is closed and its triangles agree.
            std::map<std::pair<int, int>, int> edges;
            for (const Triangle& t : shell) {
                for (int k = 0; k < 3; ++k)
                    ++edges[{t[k], t[(k + 1) % 3]}];
            }
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1) << c.options;
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1U) << c.options;
            }
            const double volume = Volume(mesh, shell);
            EXPECT_GT(volume, 0) << c.options << ": a shell faces inward";
            total += volume;
        }
        // Whole cylinders and whole balls are added, overlaps included, because the shells are
        // measured one by one too. For the first case that is 240 pi + 36 pi, about 867. A
        // seven-sided prism drawn inside the circle would hold some 13 percent less than the
        // cylinder, so the 1 percent allowed here means that the flat sides have to be set further
        // out.
        const double cylinders = 12 * std::numbers::pi * c.strut * c.strut / 4 * c.edge;
        const double spheres = 8 * std::numbers::pi * c.node * c.node * c.node / 6;
        EXPECT_NEAR(total, cylinders + spheres, 0.01 * (cylinders + spheres)) << c.options;
    }
}

// A cube made by another tool (Debian's test models): imported, measured and printed.
TEST(StrutExport, ACubeMadeElsewhereMeasuresAndPrints) {
    const std::string cube = "/usr/share/assimp/models/PLY/cube.ply";
    // The model belongs to a system package, so a machine without it skips the test instead of
    // failing it.
    if (!std::filesystem::exists(cube))
        GTEST_SKIP() << cube << " is not installed";
    ScratchFolder folder;
    ASSERT_EQ(RunBinary("import " + cube + " CUBE.FIG", folder.path()).status, 0);
    const Outcome measured =
        RunBinary("measure CUBE.FIG --all --units mm --size 80", folder.path());
    // The size of 80 mm is the cube's edge, and 12 edges of 80 make 960.
    EXPECT_NE(measured.output.find("total length of the lines: 960 mm\nshortest line: line 1 from "
                                   "point 1 to point 2, 80 mm\n"),
              std::string::npos)
        << measured.output;
    ASSERT_EQ(
        RunBinary("export CUBE.FIG cube.stl --struts 4 --units mm --size 80", folder.path()).status,
        0);
    EXPECT_EQ(Shells(ReadStl(folder.read("cube.stl"))).size(), 12U + 8U);
}

// The 3MF package holds the same shells: read back by the importer through the asset library.
TEST(StrutExport, TheThreeMfPackageImportsAgain) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", FigureFileBytes(Cube(10)));
    ASSERT_EQ(RunBinary("export CUBE.FIG cube.3mf --struts 2 --segments 6", folder.path()).status,
              0);
    // Both options are needed to count the corners as written: no simplifying, and no edge dropped
    // for lying in a flat face. With 6 segments the package has 12 * 12 + 8 * 14 = 256 corners,
    // which still fit in a figure's 500 points.
    const Outcome back =
        RunBinary("import cube.3mf BACK.FIG --no-simplify --flat-angle 0", folder.path());
    // 6-cornered struts, and nodes of two rings of 6 and the poles.
    EXPECT_NE(back.output.find("3MF), " + std::to_string(12 * 12 + 8 * 14) + " points"),
              std::string::npos)
        << back.output;
}

TEST(StrutExport, WhatCannotBePrintedIsSaidInOneLine) {
    ScratchFolder folder;
    folder.write("ODD.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {9, 9, 9}},
                                                       {{1, 2}, {2, 3}, {2, 2}, {2, 1}})));
    const Outcome trimmed = RunBinary("export ODD.FIG odd.stl --struts 1", folder.path());
    EXPECT_EQ(trimmed.status, 0) << trimmed.output;
    EXPECT_EQ(trimmed.output,
              "trimensa: export: 2 struts, 3 nodes, 1 768 triangles, in units\n"
              "trimensa: export: left out: point used by no line 4; line of no length 3; line "
              "joining two points joined already 4\n");
    EXPECT_EQ(Shells(ReadStl(folder.read("odd.stl"))).size(), 5U);

    const struct {
        std::string arguments;
        int status;
        std::string line;
    } cases[] = {
        {"ODD.FIG thick.stl --struts 3", 1,
         "struts 3 units across are too thick for line 1, 3 units long"},
        {"ODD.FIG thick.stl --struts 35 --units mm --size 90", 1,
         "struts 35 mm across are too thick for line 1, 30 mm long"},
        {"ODD.FIG odd.obj --struts 1", 2,
         "struts are written as STL or 3MF: the model 'odd.obj' must end"},
        {"ODD.FIG odd.stl --struts 0", 2, "--struts takes a diameter above 0, not '0'"},
        {"ODD.FIG odd.stl --struts 1 --segments 2", 2, "--segments takes a whole number from 3"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunBinary("export " + c.arguments, folder.path());
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find("trimensa: export: " + c.line), std::string::npos)
            << c.arguments << ": " << run.output;
    }
    // The two refusals for thickness come after the figure has been read, and they must not leave
    // a started file.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "thick.stl"));
}

// An earlier export's struts are replaced; a model made elsewhere at that name is not, unless
// --force, and the import that was likely meant is named.
TEST(StrutExport, AModelMadeElsewhereIsNotReplacedUnlessForced) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", FigureFileBytes(Cube(10)));
    for (const char* name : {"cube.stl", "cube.3mf"}) {
        const std::string export_ = std::string("export CUBE.FIG ") + name + " --struts 2";
        ASSERT_EQ(RunBinary(export_, folder.path()).status, 0) << name;
        // The second export differs from the file it replaces and still needs no --force, so an
        // earlier export is known by more than equal bytes.
        EXPECT_EQ(RunBinary(export_ + " --segments 6", folder.path()).status, 0) << name;
        const std::string model = "solid part\nendsolid part\n";
        // The same text is written under both names, so the .3mf case also covers a file that is
        // no 3MF package at all.
        folder.write(name, model);
        const Outcome refused = RunBinary(export_, folder.path());
        EXPECT_EQ(refused.status, 1) << name;
        EXPECT_NE(refused.output.find("holds a model that is no export of struts; did you mean: "
                                      "trimensa import " +
                                      std::string(name) + " CUBE.FIG? (--force replaces it)"),
                  std::string::npos)
            << refused.output;
        EXPECT_EQ(folder.read(name), model);
        // The same command passes once --force is added, so the refusal above came from the file
        // standing there and from nothing else.
        EXPECT_EQ(RunBinary(export_ + " --force", folder.path()).status, 0) << name;
        EXPECT_NE(folder.read(name), model);
    }
}

}  // namespace
}  // namespace trimensa::testing
