// Models of every format made into figures: their seen edges, fitted to the view, upright,
// simplified when too large, and refused with one line when they cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/CommandLineReaders.h"
#include "files/FigureFile.h"
#include "models/ImportModel.h"
#include "models/ObjModel.h"
#include "tests/models/FormatFixtures.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "text/ExitError.h"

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
    return ImportModel(bytes, name, settings, CommandLineReaders(TRIMENSA_ASSET_READER), file);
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

// The segments of the box of 1 x 2 x 3 as the view has it: its front (+z in a y-up file) towards
// the eye, at z = -3.
std::set<std::pair<Point, Point>> BoxInTheView() {
    const PolygonMesh box = BoxMesh(1, 2, 3);
    std::set<std::pair<Point, Point>> segments;
    for (const std::vector<int>& face : box.faces) {
        for (std::size_t i = 0; i < face.size(); ++i) {
            Point from = box.vertices[face[i]];
            Point to = box.vertices[face[(i + 1) % face.size()]];
            from[2] = from[2] == 0 ? 0.0F : -from[2];
            to[2] = to[2] == 0 ? 0.0F : -to[2];
            segments.insert({std::min(from, to), std::max(from, to)});
        }
    }
    return segments;
}

// The same box in every format, each written the way the format's tools write it (y up, or z up
// with its front towards -y, or saying which in the file), gives the same figure: its eight
// corners and twelve edges, whether its faces are triangles (their diagonals flat, left out) or
// quads, upright with its front to the eye. Known by their content whatever their names.
TEST(ImportModel, TheSameModelInEveryFormatGivesTheSameFigure) {
    for (const BoxForm& c : BoxInEveryForm()) {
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
        EXPECT_EQ(Segments(imported.figure), BoxInTheView());
        EXPECT_EQ(imported.orientation, c.orientation);
    }
}

// --up turns the model as asked whatever its format says: the z-up box given as y up lies on its
// back; x up stands it on its side, still mirrored into the view as every turn is.
TEST(ImportModel, TheUpAxisAskedForIsTheOneTaken) {
    const std::string stl = StlBinary(Triangulated(StoodOnZ(BoxMesh(1, 2, 3))));
    const struct {
        UpAxis up;
        std::array<float, 3> extents;
        const char* orientation;
    } cases[] = {{UpAxis::z, {1, 2, 3}, "z up (as asked)"},
                 {UpAxis::y, {1, 3, 2}, "y up (as asked)"},
                 {UpAxis::x, {3, 1, 2}, "x up (as asked)"}};
    for (const auto& c : cases) {
        ImportSettings settings = KeepUnits();
        settings.up = c.up;
        const ImportedModel imported = Import(stl, "box.stl", settings);
        const Box box = BoxOf(imported.figure);
        EXPECT_EQ((std::array<float, 3>{box.extent(0), box.extent(1), box.extent(2)}), c.extents)
            << c.orientation;
        EXPECT_EQ(imported.orientation, c.orientation);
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
    TriangleMesh box = UnitCube();  // 2 x 4 x 1, off the origin, in OBJ's y-up coordinates
    for (auto& v : box.vertices)
        v = {v[0] * 2 + 100, v[1] * 4 - 7, v[2] + 0.5F};
    const Box fitted = BoxOf(Import(ObjText(box), "box.obj", {}).figure);
    EXPECT_EQ(fitted.least, (std::array<float, 3>{-10, -20, -5}));
    EXPECT_EQ(fitted.most, (std::array<float, 3>{10, 20, 5}));

    ImportSettings sized;
    sized.extent = 100;
    EXPECT_EQ(BoxOf(Import(ObjText(box), "box.obj", sized).figure).most,
              (std::array<float, 3>{25, 50, 12.5F}));

    // Its front towards the eye: z turned round.
    const Box kept = BoxOf(Import(ObjText(box), "box.obj", KeepUnits()).figure);
    EXPECT_EQ(kept.least, (std::array<float, 3>{100, -7, -1.5F}));
    EXPECT_EQ(kept.most, (std::array<float, 3>{102, -3, -0.5F}));
}

// A figure exported and imported again comes back the same: an already fitted model is not
// moved by the rounding of its coordinates.
TEST(ImportModel, AFittedModelIsLeftAsItIs) {
    const ImportedModel first = Import(ObjText(Torus(10, 6)), "torus.obj", {});
    const ImportedModel again = Import(WriteObj(first.figure).text, "again.obj", {});
    EXPECT_EQ(FigureFileBytes(again.figure), FigureFileBytes(first.figure));
}

// A spire, tall along its up axis with its tip at the top and a nose at its front: made with y
// up (its front towards +z) it stands with its nose nearest the eye (the least z); the same
// spire made with z up (its front towards -y) stands the same, and lies along z when taken as y
// up.
TEST(ImportModel, AModelStandsUprightFacingTheEye) {
    const TriangleMesh yUp = {{{-1, 0, -1}, {1, 0, -1}, {0, 0, 3}, {0, 10, 0}},
                              {{0, 1, 3}, {1, 2, 3}, {2, 0, 3}, {0, 2, 1}}};
    TriangleMesh zUp = yUp;
    for (auto& v : zUp.vertices)
        v = {v[0], v[2] == 0 ? 0.0F : -v[2], v[1]};  // the same spire as a tool with z up holds it

    auto highest = [](const Figure& figure, int axis, int sign) {
        int found = 1;
        for (int n = 2; n <= figure.pointCount; ++n) {
            const float a[3] = {figure.points.x[n], figure.points.y[n], figure.points.z[n]};
            const float b[3] = {figure.points.x[found], figure.points.y[found],
                                figure.points.z[found]};
            found = sign * a[axis] > sign * b[axis] ? n : found;
        }
        return std::array<float, 3>{figure.points.x[found], figure.points.y[found],
                                    figure.points.z[found]};
    };
    const Figure standing = Import(ObjText(yUp), "spire.obj", {}).figure;
    EXPECT_EQ(BoxOf(standing).extent(1), 40);
    EXPECT_EQ(highest(standing, 1, 1)[1], 20);   // the tip on top
    EXPECT_EQ(highest(standing, 2, -1)[2], -8);  // the nose nearest the eye
    EXPECT_EQ(highest(standing, 2, -1)[1], -20);

    const Figure upright = Import(StlBinary(zUp), "spire.stl", {}).figure;
    EXPECT_EQ(Segments(upright), Segments(standing));
    ImportSettings lying;
    lying.up = UpAxis::y;
    EXPECT_EQ(BoxOf(Import(StlBinary(zUp), "spire.stl", lying).figure).extent(2), 40);
}

// A model of thousands of triangles is simplified until it fits, keeping its outline; one of
// hundreds of thousands is first brought near the counts roughly, then simplified on the
// vertices left.
TEST(ImportModel, ALargeModelIsSimplifiedToFitKeepingItsOutline) {
    for (const auto& [rings, tubes] : {std::pair{80, 40}, std::pair{400, 300}}) {
        const TriangleMesh torus = Torus(rings, tubes);
        const ImportedModel imported = Import(StlBinary(torus), "torus.stl", KeepUnits());
        const auto vertices = static_cast<std::size_t>(rings * tubes);
        EXPECT_TRUE(imported.simplified);
        EXPECT_EQ(imported.modelPoints, vertices);
        EXPECT_EQ(imported.modelLines, 3 * vertices);
        EXPECT_LE(imported.figure.pointCount, pointCapacity);
        EXPECT_LE(imported.figure.lineCount, lineCapacity);
        EXPECT_GT(imported.figure.lineCount, lineCapacity / 2);  // not simplified past need
        ExpectSoundLines(imported.figure);
        TriangleMesh inTheView = torus;  // STL is z up
        for (auto& v : inTheView.vertices)
            v = {v[0], v[2], v[1]};
        const Box original = BoxOf(inTheView);
        const Box simplified = BoxOf(imported.figure);
        for (int axis = 0; axis < 3; ++axis) {
            const float allowed = 0.02F * original.extent(axis);
            EXPECT_NEAR(simplified.least[axis], original.least[axis], allowed) << rings << axis;
            EXPECT_NEAR(simplified.most[axis], original.most[axis], allowed) << rings << axis;
        }
    }

    const TriangleMesh torus = Torus(80, 40);
    ImportSettings refuse;
    refuse.simplify = false;
    refuse.flatAngleDegrees = 0;  // every edge drawn
    EXPECT_EQ(ModelMessage(StlBinary(torus), "torus.stl", refuse),
              "torus.stl has 3200 points and 9600 lines; a figure holds at most 500 points and "
              "749 lines: nothing written");
}

TEST(ImportModel, WhatCannotBeUsedIsNamed) {
    const std::string known = "(OBJ, STL, PLY, OFF, glTF, GLB, 3DS, COLLADA, FBX, 3MF, AMF): ";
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
        {"broken.ply",
         "ply\nformat ascii 1.0\nelement vertex 9\nproperty float x\nproperty float y\n"
         "property float z\nend_header\n1 2 3\n",
         "broken.ply: it has fewer bytes than its 9 vertex elements need"},
    };
    for (const auto& c : cases) {
        const std::string message = ModelMessage(c.bytes, c.name);
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// A model with nothing a line can show is refused in every reader with the same words; so is a
// face whose corners are all one point, and faces on top of one another keep their edges.
TEST(ImportModel, AModelWithNothingToDrawIsRefusedInEveryReader) {
    const TriangleMesh point = {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {{0, 1, 2}}};
    const char* const cloud = " has 3 points and no face or line to draw: nothing written";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"cloud.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n", std::string("cloud.obj") + cloud},
        {"cloud.ply",
         "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
         "property float z\nend_header\n0 0 0\n1 0 0\n0 1 0\n",
         std::string("cloud.ply") + cloud},
        {"cloud.off", "OFF\n3 0 0\n0 0 0\n1 0 0\n0 1 0\n", std::string("cloud.off") + cloud},
        {"damaged.off", "OFF\n4 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 1 1 1\n3 2 2 2\n",
         "damaged.off has 4 points and no face or line to draw: nothing written"},
        {"point.stl", StlBinary(point),
         "point.stl has 1 point and no face or line to draw: nothing written"},
        {"cloud.amf",
         "<amf><object id=\"0\"><mesh><vertices><vertex><coordinates><x>0</x><y>0</y><z>0</z>"
         "</coordinates></vertex></vertices></mesh></object></amf>\n",
         "cloud.amf"},
    };
    for (const auto& c : cases) {
        const std::string message = ModelMessage(c.bytes, c.name);
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }

    // Two sides of one triangle, and a square's two triangles each seen from both sides: their
    // edges are no flat edges between neighbours.
    const TriangleMesh doubleSided = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 1}}};
    const ImportedModel triangle = Import(StlBinary(doubleSided), "double.stl", {});
    EXPECT_EQ(triangle.figure.pointCount, 3);
    EXPECT_EQ(triangle.figure.lineCount, 3);
}

// A leading UTF-8 byte-order mark changes nothing in any text format.
TEST(ImportModel, AByteOrderMarkIsPassedOver) {
    const std::string mark = "\xEF\xBB\xBF";
    const TriangleMesh cube = UnitCube();
    const PolygonMesh box = BoxMesh(1, 2, 3);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cube.obj", ObjText(cube)},
        {"cube.stl", StlText(cube)},
        {"tetrahedron.ply", tetrahedronPly},
        {"box.off", OffText(box)},
        {"box.gltf", GltfText(Triangulated(box))},
        {"box.dae", ColladaText(Triangulated(box))},
        {"box.fbx", FbxAscii(box)},
        {"box.amf", AmfText(Triangulated(box))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const ImportedModel plain = Import(c.bytes, c.name, {});
            const ImportedModel marked = Import(mark + c.bytes, c.name, {});
            EXPECT_EQ(FigureFileBytes(marked.figure), FigureFileBytes(plain.figure));
        } catch (const ExitError& error) {
            ADD_FAILURE() << error.message;
        }
    }
    // An OBJ model's indices are not shifted by a mark before its first vertex.
    const Figure figure =
        Import(mark + "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "tri.obj", KeepUnits()).figure;
    EXPECT_EQ(figure.pointCount, 3);
    EXPECT_EQ(figure.points.x[2], 1);
}

// The files a glTF model names are read from its folder and below, and from nowhere else: a
// buffer that leaves it by a climb, an absolute path, a scheme or a link is refused with one
// line, and nothing of the file outside is read.
TEST(ImportModel, AGltfBufferIsReadFromTheModelsFolderOnly) {
    ScratchFolder top;
    std::filesystem::create_directories(top.path() / "model" / "buffers");
    const std::string buffer = "data:application/octet-stream;base64,";
    std::string gltf = tetrahedronGltf;
    const std::size_t start = gltf.find(buffer);
    const std::size_t end = gltf.find('"', start);
    const std::string bytes =
        Base64Decoded(gltf.substr(start + buffer.size(), end - start - buffer.size()));
    top.write("outside.bin", bytes);
    top.write("model/buffers/inside.bin", bytes);
    std::filesystem::create_symlink(top.path() / "outside.bin", top.path() / "model" / "link.bin");
    const std::string model = (top.path() / "model" / "tetrahedron.gltf").string();
    auto withBuffer = [&](const std::string& uri) {
        std::string text = gltf;
        text.replace(start, end - start, uri);
        return text;
    };
    EXPECT_EQ(
        Import(withBuffer("buffers/inside.bin"), "tetrahedron.gltf", {}, model).figure.lineCount,
        6);
    EXPECT_EQ(
        Import(withBuffer("buffers/../buffers/inside%2Ebin"), "t.gltf", {}, model).figure.lineCount,
        6);
    const struct {
        std::string uri;
        const char* why;
    } cases[] = {
        {"../outside.bin", "leaves the model's folder"},
        {"buffers/../../outside.bin", "leaves the model's folder"},
        {"link.bin", "leaves the model's folder"},
        {"..%2Foutside.bin", "leaves the model's folder"},
        {(top.path() / "outside.bin").string(), "is not a file beside it"},
        {"file:///etc/passwd", "is not a file beside it"},
        {"missing.bin", "cannot be read beside it"},
    };
    for (const auto& c : cases) {
        const std::string message = [&] {
            try {
                Import(withBuffer(c.uri), "t.gltf", {}, model);
            } catch (const ExitError& error) {
                return error.message;
            }
            return std::string("imported");
        }();
        EXPECT_NE(message.find(c.why), std::string::npos) << c.uri << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // Without a file to start from (the page), a buffer of its own cannot be read at all.
    EXPECT_NE(
        ModelMessage(withBuffer("buffers/inside.bin"), "t.gltf").find("a .glb file holds all"),
        std::string::npos);
}

// A scene of three objects: each mesh placed where its node puts it (translated, turned, scaled,
// by a matrix, and one mesh used twice), so that they stand side by side, not on top of each
// other.
TEST(ImportModel, AGltfSceneIsPlacedByItsNodes) {
    std::string gltf = tetrahedronGltf;
    gltf.replace(gltf.find(R"("nodes": [{"mesh": 0}])"),
                 std::string(R"("nodes": [{"mesh": 0}])").size(),
                 R"("nodes": [{"children": [1, 2, 3], "scale": [2, 2, 2]},
                    {"mesh": 0, "translation": [10, 0, 0]},
                    {"mesh": 0, "rotation": [0, 0, 0.7071068, 0.7071068], "translation": [-10, 0, 0]},
                    {"mesh": 0, "matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,5,0,1]}])");
    const ImportedModel imported = Import(gltf, "scene.gltf", KeepUnits());
    EXPECT_EQ(imported.figure.pointCount, 12);
    EXPECT_EQ(imported.figure.lineCount, 18);
    const Box box = BoxOf(imported.figure);
    EXPECT_NEAR(box.least[0], -22, 1e-5);  // the turned one: x from -1 to 0, scaled, moved
    EXPECT_NEAR(box.most[0], 22, 1e-5);
    EXPECT_NEAR(box.most[1], 12, 1e-5);
}

// A face of a hundred thousand corners over four points: read a corner at a time, kept as the
// lines it draws.
TEST(ImportModel, AFaceOfVeryManyCornersIsItsOutline) {
    std::string obj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf";
    for (int i = 0; i < 100000; ++i)
        obj += " " + std::to_string(i % 4 + 1);
    obj += "\n";
    const ImportedModel imported = Import(obj, "big.obj", KeepUnits());
    EXPECT_EQ(imported.figure.pointCount, 4);
    EXPECT_EQ(imported.figure.lineCount, 4);
}

}  // namespace
}  // namespace trimensa::testing
