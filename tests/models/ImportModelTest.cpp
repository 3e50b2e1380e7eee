// Models of every format made into figures: their seen edges, fitted to the view, upright,
// simplified when too large, and refused with one line when they cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/CommandLineReaders.h"
#include "console/ExitError.h"
#include "files/FigureFile.h"
#include "models/ImportModel.h"
#include "tests/models/FormatFixtures.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

struct Box {
    std::array<float, 3> least{}, most{};
    float extent(int axis) const { return most[axis] - least[axis]; }
};

Box BoxOf(const Figure& figure) {
    Box box{{1e30F, 1e30F, 1e30F}, {-1e30F, -1e30F, -1e30F}};
    for (int n = 1; n <= figure.pointCount; ++n) {
        const float v[3] = {figure.points.x[n], figure.points.y[n], figure.points.z[n]};
        for (int axis = 0; axis < 3; ++axis) {
            box.least[axis] = std::min(box.least[axis], v[axis]);
            box.most[axis] = std::max(box.most[axis], v[axis]);
        }
    }
    return box;
}

Box BoxOf(const TriangleMesh& mesh) {
    Box box{{1e30F, 1e30F, 1e30F}, {-1e30F, -1e30F, -1e30F}};
    for (const auto& v : mesh.vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            box.least[axis] = std::min(box.least[axis], v[axis]);
            box.most[axis] = std::max(box.most[axis], v[axis]);
        }
    }
    return box;
}

// Every line joins two different points of the figure, and no two lines join the same two.
void ExpectSoundLines(const Figure& figure) {
    std::set<std::pair<int, int>> seen;
    for (int n = 1; n <= figure.lineCount; ++n) {
        const int from = figure.lines.fromPoint[n];
        const int to = figure.lines.toPoint[n];
        EXPECT_TRUE(from >= 1 && from <= figure.pointCount && to >= 1 && to <= figure.pointCount)
            << "line " << n;
        EXPECT_NE(from, to) << "line " << n;
        EXPECT_TRUE(seen.insert({std::min(from, to), std::max(from, to)}).second) << "line " << n;
    }
}

// The import as the command line makes it, with every reader.
ImportedModel Import(std::string_view bytes, const std::string& name,
                     const ImportSettings& settings, const std::string& file = "") {
    return ImportModel(bytes, name, settings, CommandLineReaders(), file);
}

std::string ModelMessage(std::string_view bytes, const std::string& name,
                         const ImportSettings& settings = {}) {
    try {
        Import(bytes, name, settings);
    } catch (const ExitError& error) {
        return error.message;
    }
    return "imported";
}

std::string Base64Decoded(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned int bits = 0;
    int held = 0;
    for (char c : text) {
        const std::size_t value = digits.find(c);
        if (value == std::string::npos)
            break;
        bits = (bits << 6) | static_cast<unsigned int>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return bytes;
}

ImportSettings KeepUnits() {
    ImportSettings settings;
    settings.extent.reset();
    return settings;
}

// A tetrahedron as a glTF text file with its buffer inside: 4 positions, 12 indices.
const char* const tetrahedronGltf = R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "buffers": [{"byteLength": 72, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAACAAEAAAABAAMAAAADAAIAAQACAAMA"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                  {"buffer": 0, "byteOffset": 48, "byteLength": 24}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 1]},
                {"bufferView": 1, "componentType": 5123, "count": 12, "type": "SCALAR"}]
})";

const char* const tetrahedronPly =
    "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
    "property float z\nelement face 4\nproperty list uchar int vertex_indices\nend_header\n"
    "0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";

// A torus of 12 x 8 quads in OFF: the quads keep their four edges.
std::string TorusOff() {
    const TriangleMesh torus = Torus(12, 8);
    std::string text = "OFF\n" + std::to_string(torus.vertices.size()) + " " +
                       std::to_string(torus.triangles.size() / 2) + " 0\n";
    for (const auto& v : torus.vertices)
        text +=
            std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + "\n";
    for (std::size_t i = 0; i < torus.triangles.size(); i += 2) {
        const auto& t = torus.triangles[i];
        text += "4 " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " +
                std::to_string(t[2]) + " " + std::to_string(torus.triangles[i + 1][2]) + "\n";
    }
    return text;
}

TEST(ImportModel, EveryFormatGivesTheEdgesAPersonSees) {
    const struct {
        const char* name;
        std::string bytes;
        int points;
        int lines;
    } cases[] = {
        {"cube.stl", StlText(UnitCube()), 8, 12},
        {"cube-binary.stl", StlBinary(UnitCube()), 8, 12},
        {"cube.obj", ObjText(UnitCube()), 8, 12},
        {"tetrahedron.ply", tetrahedronPly, 4, 6},
        {"tetrahedron.gltf", tetrahedronGltf, 4, 6},
        {"torus.off", TorusOff(), 96, 192},
        // The ending does not choose where the content says otherwise.
        {"cube.dat", StlBinary(UnitCube()), 8, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportedModel imported;
        try {
            imported = Import(c.bytes, c.name, {});
        } catch (const ExitError& error) {
            ADD_FAILURE() << error.message;
            continue;
        }
        EXPECT_EQ(imported.figure.pointCount, c.points);
        EXPECT_EQ(imported.figure.lineCount, c.lines);
        EXPECT_FALSE(imported.simplified);
        ExpectSoundLines(imported.figure);
    }
}

using Point = std::array<float, 3>;

// The figure's lines as the segments they draw, each from its lesser end.
std::set<std::pair<Point, Point>> Segments(const Figure& figure) {
    std::set<std::pair<Point, Point>> segments;
    for (int n = 1; n <= figure.lineCount; ++n) {
        auto at = [&](int point) {
            return Point{figure.points.x[point], figure.points.y[point], figure.points.z[point]};
        };
        const Point from = at(figure.lines.fromPoint[n]);
        const Point to = at(figure.lines.toPoint[n]);
        segments.insert({std::min(from, to), std::max(from, to)});
    }
    return segments;
}

// The same box of 1 x 2 x 3 in the formats that only the asset library reads: its eight
// corners where the file puts them and its twelve edges, whether its faces are triangles
// (their diagonals flat, left out) or quads. A 3DS file is made with z up, always: it comes
// stood upright, as --z-up stands a model, (x, y, z) becoming (x, z, -y).
TEST(ImportModel, TheAssetLibraryFormatsGiveTheBoxTheyHold) {
    const PolygonMesh box = BoxMesh(1, 2, 3);
    const std::set<std::pair<Point, Point>> yUp = {
        {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 2, 0}}, {{0, 2, 0}, {1, 2, 0}},
        {{0, 0, 0}, {0, 2, 0}}, {{0, 0, 3}, {1, 0, 3}}, {{1, 0, 3}, {1, 2, 3}},
        {{0, 2, 3}, {1, 2, 3}}, {{0, 0, 3}, {0, 2, 3}}, {{0, 0, 0}, {0, 0, 3}},
        {{1, 0, 0}, {1, 0, 3}}, {{1, 2, 0}, {1, 2, 3}}, {{0, 2, 0}, {0, 2, 3}}};
    const std::set<std::pair<Point, Point>> stoodUp = {
        {{0, 0, 0}, {1, 0, 0}},   {{1, 0, -2}, {1, 0, 0}},  {{0, 0, -2}, {1, 0, -2}},
        {{0, 0, -2}, {0, 0, 0}},  {{0, 3, 0}, {1, 3, 0}},   {{1, 3, -2}, {1, 3, 0}},
        {{0, 3, -2}, {1, 3, -2}}, {{0, 3, -2}, {0, 3, 0}},  {{0, 0, 0}, {0, 3, 0}},
        {{1, 0, 0}, {1, 3, 0}},   {{1, 0, -2}, {1, 3, -2}}, {{0, 0, -2}, {0, 3, -2}}};
    const struct {
        const char* name;
        std::string bytes;
        const std::set<std::pair<Point, Point>>& edges;
    } cases[] = {
        {"box.glb", GlbBinary(Triangulated(box)), yUp},
        {"box.3ds", ThreeDsBinary(Triangulated(box)), stoodUp},
        {"box.dae", ColladaText(Triangulated(box)), yUp},
        {"box.fbx", FbxAscii(box), yUp},
        // Known by their content whatever their names.
        {"box.bin", GlbBinary(Triangulated(box)), yUp},
        {"box-3ds.dat", ThreeDsBinary(Triangulated(box)), stoodUp},
        {"box.xml", ColladaText(Triangulated(box)), yUp},
        {"box.txt", FbxAscii(box), yUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportedModel imported;
        try {
            imported = Import(c.bytes, c.name, KeepUnits());
        } catch (const ExitError& error) {
            ADD_FAILURE() << error.message;
            continue;
        }
        EXPECT_EQ(imported.figure.pointCount, 8);
        EXPECT_EQ(imported.figure.lineCount, 12);
        EXPECT_EQ(Segments(imported.figure), c.edges);
    }
}

// A glTF text file whose buffer is a file beside it, as tools write "glTF separate".
TEST(ImportModel, AGltfFileFindsItsBufferBesideIt) {
    ScratchFolder folder;
    const std::string buffer = "data:application/octet-stream;base64,";
    std::string gltf = tetrahedronGltf;
    const std::size_t start = gltf.find(buffer);
    const std::size_t end = gltf.find('"', start);
    const std::string base64 = gltf.substr(start + buffer.size(), end - start - buffer.size());
    gltf.replace(start, end - start, "tetrahedron.bin");
    folder.write("tetrahedron.bin", Base64Decoded(base64));
    const std::string path = folder.write("tetrahedron.gltf", gltf).string();
    const ImportedModel imported = Import(gltf, "tetrahedron.gltf", {}, path);
    EXPECT_EQ(imported.figure.pointCount, 4);
    EXPECT_EQ(imported.figure.lineCount, 6);
}

// A flat face cut into many triangles, as CAD programs write it, shows only its outline; the
// angle chooses what counts as flat.
TEST(ImportModel, FlatFacesShowAsOutlines) {
    TriangleMesh grid;  // 3 x 3 squares of two triangles each in the plane z = 0
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 3; ++x)
            grid.vertices.push_back({float(x), float(y), 0});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const int a = y * 4 + x;
            grid.triangles.push_back({a, a + 1, a + 5});
            grid.triangles.push_back({a, a + 5, a + 4});
        }
    }
    const ImportedModel outline = Import(StlBinary(grid), "plate.stl", {});
    EXPECT_EQ(outline.figure.pointCount, 12);  // the inner vertices are on no line
    EXPECT_EQ(outline.figure.lineCount, 12);
    ExpectSoundLines(outline.figure);

    ImportSettings everyEdge;
    everyEdge.flatAngleDegrees = 0;
    EXPECT_EQ(Import(StlBinary(grid), "plate.stl", everyEdge).figure.lineCount, 33);
    EXPECT_EQ(Import(StlBinary(UnitCube()), "cube.stl", everyEdge).figure.lineCount, 18);

    // The quads of a torus are flat, its rings meet at 30 and 45 degrees: the triangles give
    // the edges of the quads.
    const TriangleMesh torus = Torus(12, 8);
    EXPECT_EQ(Import(StlBinary(torus), "torus.stl", {}).figure.lineCount, 192);
    EXPECT_EQ(Import(StlBinary(torus), "torus.stl", everyEdge).figure.lineCount, 288);
}

TEST(ImportModel, TheModelIsCentredAndSizedUnlessItKeepsItsUnits) {
    TriangleMesh box = UnitCube();  // 2 x 4 x 1, off the origin
    for (auto& v : box.vertices)
        v = {v[0] * 2 + 100, v[1] * 4 - 7, v[2] + 0.5F};
    const Box fitted = BoxOf(Import(StlBinary(box), "box.stl", {}).figure);
    EXPECT_EQ(fitted.least, (std::array<float, 3>{-10, -20, -5}));
    EXPECT_EQ(fitted.most, (std::array<float, 3>{10, 20, 5}));

    ImportSettings sized;
    sized.extent = 100;
    EXPECT_EQ(BoxOf(Import(StlBinary(box), "box.stl", sized).figure).most,
              (std::array<float, 3>{25, 50, 12.5F}));

    const Box kept = BoxOf(Import(StlBinary(box), "box.stl", KeepUnits()).figure);
    EXPECT_EQ(kept.least, (std::array<float, 3>{100, -7, 0.5F}));
    EXPECT_EQ(kept.most, (std::array<float, 3>{102, -3, 1.5F}));
}

// A figure exported and imported again comes back the same: an already fitted model is not
// moved by the rounding of its coordinates.
TEST(ImportModel, AFittedModelIsLeftAsItIs) {
    const ImportedModel first = Import(ObjText(Torus(10, 6)), "torus.obj", {});
    std::string obj;
    for (int n = 1; n <= first.figure.pointCount; ++n)
        obj += "v " + std::to_string(first.figure.points.x[n]) + " " +
               std::to_string(first.figure.points.y[n]) + " " +
               std::to_string(first.figure.points.z[n]) + "\n";
    for (int n = 1; n <= first.figure.lineCount; ++n)
        obj += "l " + std::to_string(first.figure.lines.fromPoint[n]) + " " +
               std::to_string(first.figure.lines.toPoint[n]) + "\n";
    const ImportedModel again = Import(obj, "again.obj", {});
    EXPECT_EQ(FigureFileBytes(again.figure), FigureFileBytes(first.figure));
}

// A spire, tall along its up axis with its tip at the top: made with y up it stands as it is;
// the same spire made with z up stands the same once turned, and lies along z without.
TEST(ImportModel, AModelStandsUprightInTheView) {
    const TriangleMesh yUp = {{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 10, 0}},
                              {{0, 1, 3}, {1, 2, 3}, {2, 0, 3}, {0, 2, 1}}};
    TriangleMesh zUp = yUp;
    for (auto& v : zUp.vertices)
        v = {v[0], -v[2], v[1]};  // the same spire as a tool with z up holds it

    auto tip = [](const Figure& figure) {
        int highest = 1;
        for (int n = 2; n <= figure.pointCount; ++n)
            highest = figure.points.y[n] > figure.points.y[highest] ? n : highest;
        return std::array<float, 3>{figure.points.x[highest], figure.points.y[highest],
                                    figure.points.z[highest]};
    };
    const Figure standing = Import(StlBinary(yUp), "spire.stl", {}).figure;
    EXPECT_EQ(BoxOf(standing).extent(1), 40);
    EXPECT_EQ(tip(standing)[1], 20);

    ImportSettings turned;
    turned.zUp = true;
    const Figure upright = Import(StlBinary(zUp), "spire.stl", turned).figure;
    EXPECT_EQ(FigureFileBytes(upright), FigureFileBytes(standing));
    // Without the turn it lies along z.
    EXPECT_EQ(BoxOf(Import(StlBinary(zUp), "spire.stl", {}).figure).extent(2), 40);
}

// A model of thousands of triangles is simplified until it fits, keeping its outline.
TEST(ImportModel, ALargeModelIsSimplifiedToFitKeepingItsOutline) {
    const TriangleMesh torus = Torus(80, 40);  // 3200 vertices, 6400 triangles
    const ImportedModel imported = Import(StlBinary(torus), "torus.stl", KeepUnits());
    EXPECT_TRUE(imported.simplified);
    EXPECT_EQ(imported.modelPoints, 3200u);
    EXPECT_EQ(imported.modelLines, 9600u);
    EXPECT_LE(imported.figure.pointCount, pointCapacity);
    EXPECT_LE(imported.figure.lineCount, lineCapacity);
    EXPECT_GT(imported.figure.lineCount, lineCapacity / 2);  // not simplified past need
    ExpectSoundLines(imported.figure);
    const Box original = BoxOf(torus);
    const Box simplified = BoxOf(imported.figure);
    for (int axis = 0; axis < 3; ++axis) {
        const float allowed = 0.02F * original.extent(axis);
        EXPECT_NEAR(simplified.least[axis], original.least[axis], allowed) << axis;
        EXPECT_NEAR(simplified.most[axis], original.most[axis], allowed) << axis;
    }

    ImportSettings refuse;
    refuse.simplify = false;
    refuse.flatAngleDegrees = 0;  // every edge drawn
    EXPECT_EQ(ModelMessage(StlBinary(torus), "torus.stl", refuse),
              "torus.stl has 3200 points and 9600 lines; a figure holds at most 500 points and "
              "749 lines: nothing written");
}

TEST(ImportModel, WhatCannotBeUsedIsNamed) {
    const std::string known = "(OBJ, STL, PLY, OFF, glTF, GLB, 3DS, COLLADA, FBX): ";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty.obj", "",
         "empty.obj is not a model in a format read here " + known + "it is empty"},
        {"CUBE.FIG", " 1 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n\x1A",
         "CUBE.FIG is not a model in a format read here " + known + "it is a figure file"},
        {"notes.txt", "some words\n",
         "notes.txt is not a model in a format read here " + known + "it is text with no vertex"},
        {"photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10),
         "photo.jpg is not a model in a format read here " + known + "it is binary data"},
        {"nothing.obj", "# only a comment\n", "nothing.obj has no vertex: nothing written"},
        {"bad.obj", "v 0 0 0\nv 1 x 0\n", "bad.obj: line 2: 'x' is not a number"},
        {"broken.stl", "solid x\n facet normal 0 0 0\n outer loop\n vertex 1 2\n", "broken.stl: "},
        {"broken.ply", "ply\nformat ascii 1.0\nelement vertex 9\nend_header\n1 2 3\n",
         "broken.ply: "},
    };
    for (const auto& c : cases) {
        const std::string message = ModelMessage(c.bytes, c.name);
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace trimensa::testing
