// The program's own readers of 3DS and FBX: what they take from a file (polygons as polygons,
// the scene's node transforms, the stated up axis, compressed arrays) and how they refuse a
// damaged one.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLineReaders.h"
#include "models/FbxModel.h"
#include "models/ImportModel.h"
#include "models/ThreeDsModel.h"
#include "models/zlib/ZlibInflate.h"
#include "tests/models/FormatFixtures.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

using testing::PolygonMesh;
using testing::fixtures::Chunk;
using testing::fixtures::Put;

// A node of a binary FBX file of version 7.4 (32-bit offsets): its name, its values already
// written with their type codes, and the nodes inside it.
struct FbxNodeBytes {
    explicit FbxNodeBytes(std::string nodeName) : name(std::move(nodeName)) {}

    // writeAt gives the name's length one byte, so a name can have at most 255 characters.
    std::string name;
    // Its byte length goes into the node's head beside valueCount. Code that appends here by hand,
    // as FbxScene does for the up axis, must raise valueCount too or the head no longer fits the
    // values.
    std::string values;
    int valueCount = 0;
    std::vector<FbxNodeBytes> children;

    // Returns the node itself so that values can be chained in file order. The argument is 64 bits
    // wide because FBX writes object ids with this type code.
    FbxNodeBytes& whole(std::int64_t n) {
        values += 'L';
        Put<std::int64_t>(values, n);
        ++valueCount;
        return *this;
    }
    FbxNodeBytes& number(double n) {
        values += 'D';
        Put<double>(values, n);
        ++valueCount;
        return *this;
    }
    // The length goes before the bytes and no terminator is written, so the text may hold zero
    // bytes, as the object names in FbxScene do.
    FbxNodeBytes& text(const std::string& s) {
        values += 'S';
        Put<std::uint32_t>(values, static_cast<std::uint32_t>(s.size()));
        values += s;
        ++valueCount;
        return *this;
    }
    // The type letter and Element have to agree ('d' with double, 'i' with a 32-bit integer);
    // nothing here checks it, and a mismatch would make the element count and the bytes disagree.
    template <typename Element>
    FbxNodeBytes& array(char type, const std::vector<Element>& elements, bool deflated) {
        std::string raw;
        for (Element e : elements)
            Put<Element>(raw, e);
        std::string stored = raw;
        if (deflated) {
            // compressBound gives the largest size the result can have. compress then puts the
            // real size into length, and the second resize cuts off the unused tail, which would
            // otherwise be counted as stored data.
            uLongf length = compressBound(raw.size());
            stored.resize(length);
            compress(reinterpret_cast<Bytef*>(stored.data()), &length,
                     reinterpret_cast<const Bytef*>(raw.data()), raw.size());
            stored.resize(length);
        }
        values += type;
        // The array's head has three numbers: the count of elements, the encoding (1 for deflated,
        // 0 for raw) and the bytes that follow. Six vertices raw give 18, 0 and 144; deflated,
        // only the last two change.
        Put<std::uint32_t>(values, static_cast<std::uint32_t>(elements.size()));
        Put<std::uint32_t>(values, deflated ? 1 : 0);
        Put<std::uint32_t>(values, static_cast<std::uint32_t>(stored.size()));
        values += stored;
        ++valueCount;
        return *this;
    }
    // A "P" property of three numbers.
    FbxNodeBytes& property(const std::string& name, double x, double y, double z) {
        // Four texts come before the numbers, so x, y and z are values 4 to 6 counted from 0. The
        // name is written twice because the "Lcl" properties carry it as their type as well.
        FbxNodeBytes p{"P"};
        p.text(name).text(name).text("").text("A").number(x).number(y).number(z);
        children.push_back(p);
        return *this;
    }

    // The end stored in a node's head is counted from the start of the file, so a node has to be
    // appended straight to the file being built. Written to a string of its own and joined later,
    // it would point to the wrong place.
    void writeAt(std::string& file) const {
        const std::size_t start = file.size();
        // The end is not known until the values and the children are written, so four bytes are
        // held for it and filled in last.
        Put<std::uint32_t>(file, 0);  // the end, written below
        Put<std::uint32_t>(file, static_cast<std::uint32_t>(valueCount));
        Put<std::uint32_t>(file, static_cast<std::uint32_t>(values.size()));
        file += static_cast<char>(name.size());
        file += name + values;
        for (const FbxNodeBytes& child : children)
            child.writeAt(file);
        // A nested list is closed by an empty head: three 32-bit numbers and a name length of one
        // byte, 13 zero bytes. A node without children gets none.
        if (!children.empty())
            file += std::string(13, '\0');
        // Taken after the closing record, since the end must lie past it as well.
        const auto end = static_cast<std::uint32_t>(file.size());
        // Writes the low byte first: an end of 300 (0x12C) becomes 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            file[start + static_cast<std::size_t>(i)] = static_cast<char>(end >> (8 * i));
    }
};

std::string FbxBinary(const std::vector<FbxNodeBytes>& top) {
    // The length is given because the literal holds zero bytes; built from a plain C string, the
    // head would stop after 20 characters.
    std::string file("Kaydara FBX Binary  \0\x1A\0", 23);
    // The version brings the head to 27 bytes, so the first node starts at offset 27.
    Put<std::uint32_t>(file, 7400);
    for (const FbxNodeBytes& node : top)
        node.writeAt(file);
    // The list of top nodes is closed by the same 13 zero bytes as a nested one.
    file += std::string(13, '\0');
    return file;
}

// A mesh of polygons in a model that is moved by (10, 0, 0) and is held by a model turned 90
// degrees about z and scaled by 2; up axis z; the arrays deflated or not.
std::string FbxScene(const PolygonMesh& mesh, bool deflated) {
    std::vector<double> coordinates;
    for (const auto& v : mesh.vertices)
        coordinates.insert(coordinates.end(), v.begin(), v.end());
    std::vector<std::int32_t> corners;
    for (const std::vector<int>& face : mesh.faces) {
        // A polygon's last corner is stored as -i - 1, which marks its end. The square {0, 1, 4,
        // 3} becomes 0, 1, 4, -4. The extra 1 is what lets corner 0 be marked, as -1.
        for (std::size_t i = 0; i < face.size(); ++i)
            corners.push_back(i + 1 < face.size() ? face[i] : -face[i] - 1);
    }
    FbxNodeBytes settings{"GlobalSettings"};
    FbxNodeBytes settingsList{"Properties70"};
    FbxNodeBytes up{"P"};
    // Written by hand because property() writes three doubles, while the up axis is a single
    // 32-bit integer; 2 stands for z.
    up.text("UpAxis").text("int").text("Integer").text("");
    up.values += 'I';
    Put<std::int32_t>(up.values, 2);
    ++up.valueCount;
    settingsList.children.push_back(up);
    settings.children.push_back(settingsList);

    FbxNodeBytes geometry{"Geometry"};
    // The zero byte inside the name needs the explicit length: 4 for "mesh", 2 for the separator
    // and 8 for "Geometry" make 14.
    geometry.whole(100).text(std::string("mesh\0\1Geometry", 14)).text("Mesh");
    FbxNodeBytes vertices{"Vertices"};
    vertices.array<double>('d', coordinates, deflated);
    FbxNodeBytes polygons{"PolygonVertexIndex"};
    polygons.array<std::int32_t>('i', corners, deflated);
    geometry.children = {vertices, polygons};

    FbxNodeBytes inner{"Model"};
    inner.whole(200).text(std::string("inner\0\1Model", 12)).text("Mesh");
    FbxNodeBytes innerList{"Properties70"};
    innerList.property("Lcl Translation", 10, 0, 0);
    inner.children.push_back(innerList);
    FbxNodeBytes outer{"Model"};
    // This model has no geometry of its own. It matters only through its turn and scale, which the
    // inner model below it inherits.
    outer.whole(300).text(std::string("outer\0\1Model", 12)).text("Null");
    FbxNodeBytes outerList{"Properties70"};
    outerList.property("Lcl Rotation", 0, 0, 90).property("Lcl Scaling", 2, 2, 2);
    outer.children.push_back(outerList);

    FbxNodeBytes objects{"Objects"};
    objects.children = {geometry, inner, outer};
    FbxNodeBytes connections{"Connections"};
    // Pairs of child and parent: the outer model hangs from the root (0), the inner one from the
    // outer, the geometry from the inner. These links alone nest the transforms, as the three
    // objects lie side by side in Objects.
    for (const auto& [child, parent] :
         {std::pair{300, 0}, std::pair{200, 300}, std::pair{100, 200}}) {
        FbxNodeBytes c{"C"};
        c.text("OO").whole(child).whole(parent);
        connections.children.push_back(c);
    }
    return FbxBinary({settings, objects, connections});
}

// Two unit squares side by side in the plane z = 0, as two quads.
PolygonMesh TwoSquares() {
    // Corners 1 and 4 belong to both quads, so the six vertices have seven distinct edges.
    return {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
            {{0, 1, 4, 3}, {1, 2, 5, 4}}};
}

// Compares with a tolerance because turning by 90 degrees in floating point need not give exact
// whole numbers.
bool Near(const Vertex& v, float x, float y, float z) {
    return std::fabs(v[0] - x) < 1e-4F && std::fabs(v[1] - y) < 1e-4F &&
           std::fabs(v[2] - z) < 1e-4F;
}

TEST(BinaryReaders, AnFbxSceneIsPlacedByItsNodesWithItsArraysInflated) {
    for (bool deflated : {false, true}) {
        const Model model = ReadFbx(FbxScene(TwoSquares(), deflated), ZlibInflate);
        ASSERT_EQ(model.vertices.size(), 6u);
        // An ASSERT and not an EXPECT, since the next line reads faces[0] and must not run on an
        // empty list.
        ASSERT_EQ(model.faces.size(), 2u);  // quads stay quads
        EXPECT_EQ(model.faces[0].size(), 4u);
        EXPECT_EQ(model.statedUp, UpAxis::z);
        // (1, 1, 0): moved to (11, 1, 0), scaled to (22, 2, 0), turned about z to (-2, 22, 0).
        bool found = false;
        // Looks for the point anywhere, so the order of vertices is left open. With the two nodes
        // applied the other way round, the corner would land at (8, 2, 0), which no vertex should
        // match.
        for (const Vertex& v : model.vertices)
            found = found || Near(v, -2, 22, 0);
        EXPECT_TRUE(found) << (deflated ? "deflated" : "raw");
    }
    // Without an inflater a compressed file is refused, not misread.
    EXPECT_THROW(ReadFbx(FbxScene(TwoSquares(), true), Inflate{}), ExitError);
}

// Six outline edges and the shared one make 7. Joining the coplanar quads would give 6, and
// drawing a diagonal in both would give 9. The binary and the ASCII form must agree.
TEST(BinaryReaders, TheEdgeBetweenTwoQuadsInOnePlaneStays) {
    const ModelReaders readers = CommandLineReaders();
    const ImportedModel binary = ImportModel(FbxScene(TwoSquares(), true), "grid.fbx", {}, readers);
    EXPECT_EQ(binary.figure.lineCount, 7);
    const ImportedModel ascii =
        ImportModel(testing::FbxAscii(TwoSquares()), "grid.fbx", {}, readers);
    EXPECT_EQ(ascii.figure.lineCount, 7);
}

TEST(BinaryReaders, AnAsciiFbxOfVersionSixHoldsItsMeshInItsModel) {
    // The lists here have no counts, and the vertices run on over a line break. The model is
    // connected by its name instead of a number.
    const std::string six = R"(; FBX 6.1.0 project file
FBXHeaderExtension:  {
	FBXHeaderVersion: 1003
}
Objects:  {
	Model: "Model::Square", "Mesh" {
		Properties60:  {
			Property: "Lcl Translation", "Lcl Translation", "A+",0,0,5
		}
		Vertices: 0,0,0,1,0,0,
		1,1,0,0,1,0
		PolygonVertexIndex: 0,1,2,-4
	}
}
Connections:  {
	Connect: "OO", "Model::Square", "Model::Scene"
}
)";
    const Model model = ReadFbx(six, ZlibInflate);
    ASSERT_EQ(model.vertices.size(), 4u);
    ASSERT_EQ(model.faces.size(), 1u);
    // Vertex 2 is (1, 1, 0) in the list and the model moves it by (0, 0, 5).
    EXPECT_TRUE(Near(model.vertices[2], 1, 1, 5));
}

TEST(BinaryReaders, A3dsFileGivesEveryObjectsTrianglesWhereTheSceneHasThem) {
    // Builds one object with the single triangle (x, 0, 0), (x + 1, 0, 0), (x, 1, 0); x tells the
    // two objects apart in the result.
    auto object = [](const std::string& name, float x) {
        std::string vertices;
        Put<std::uint16_t>(vertices, 3);
        for (float v : {x, 0.0F, 0.0F, x + 1, 0.0F, 0.0F, x, 1.0F, 0.0F})
            Put<float>(vertices, v);
        std::string faces;
        Put<std::uint16_t>(faces, 1);
        // Three corners, then the word of edge flags that a reader has to step over.
        for (std::uint16_t v : {0, 1, 2, 7})
            Put<std::uint16_t>(faces, v);
        // The mesh's own axes (moved by 100) say how the editor shows it, not where it is.
        std::string axes;
        for (float v : {1.0F, 0.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F, 0.0F, 1.0F, 100.0F, 0.0F, 0.0F})
            Put<float>(axes, v);
        return Chunk(0x4000, name + '\0' +
                                 Chunk(0x4100, Chunk(0x4110, vertices) + Chunk(0x4120, faces) +
                                                   Chunk(0x4160, axes)));
    };
    // The light's content is plain text and not chunks, so a reader has to pass it by its length
    // to reach object "b".
    const std::string file =
        Chunk(0x4D4D, Chunk(0x3D3D, object("a", 0) + Chunk(0x4600, "a light") + object("b", 5)));
    const Model model = ReadThreeDs(file);
    // Three vertices from each object in file order, so vertex 3 is the first of "b". It must be
    // at x = 5, without the 100 from the mesh's axes.
    ASSERT_EQ(model.vertices.size(), 6u);
    EXPECT_EQ(model.faces.size(), 2u);
    EXPECT_TRUE(Near(model.vertices[3], 5, 0, 0));
}

TEST(BinaryReaders, ADamagedFileIsRefusedInOneLine) {
    const std::string fbx = FbxScene(TwoSquares(), true);
    const std::string threeDs = testing::ThreeDsBinary(testing::UnitCube());
    std::string wrongIndex = threeDs;
    // The file ends with the last triangle's four 16-bit words, so 8 bytes from the end is the low
    // byte of its first corner. The high byte stays 0 and the corner reads 50.
    wrongIndex[wrongIndex.size() - 8] = 50;  // the last triangle's first corner: vertex 51 of 8
    const struct {
        const char* what;
        std::string bytes;
        bool fbx;
    } cases[] = {
        {"an FBX file cut short", fbx.substr(0, fbx.size() / 2), true},
        {"an FBX file's head only", fbx.substr(0, 30), true},
        {"a damaged FBX header", "Kaydara FBX Binary    \x1a", true},
        {"an FBX file's deflated array damaged",
         [&] {
             std::string d = fbx;
             // The name (18 bytes), the type letter and three 32-bit numbers take 31 bytes, so
             // offset 40 falls inside the deflated data, past zlib's two-byte head. The array's
             // sizes stay intact, and the XOR is sure to change the byte.
             d[d.find("PolygonVertexIndex") + 40] ^= 0x55;
             return d;
         }(),
         true},
        {"an ASCII FBX whose { is not closed", "Objects:  {\n Geometry: 1, \"g\", \"Mesh\" {\n",
         true},
        {"an ASCII FBX with no mesh", "; FBX 7.4.0 project file\nObjects:  {\n}\n", true},
        {"a 3DS file cut short", threeDs.substr(0, threeDs.size() - 10), false},
        {"a 3DS triangle past its vertices", wrongIndex, false},
        {"a 3DS file of another main chunk", Chunk(0x1234, ""), false},
    };
    for (const auto& c : cases) {
        try {
            if (c.fbx)
                ReadFbx(c.bytes, ZlibInflate);
            else
                ReadThreeDs(c.bytes);
            // This failure does not end the test, so the remaining cases still run. Only ExitError
            // is caught below; another type of exception would fail the test.
            ADD_FAILURE() << c.what << " was read";
        } catch (const ExitError& error) {
            EXPECT_FALSE(error.message.empty()) << c.what;
            EXPECT_EQ(error.message.find('\n'), std::string::npos) << c.what;
        }
    }
}

TEST(BinaryReaders, AnInflateBombIsCutAtItsLimit) {
    // One MiB of equal bytes, which deflate shrinks about a thousandfold, so a small input asks
    // for a large output.
    const std::string zeros(1 << 20, '\0');
    uLongf length = compressBound(zeros.size());
    std::string packed(length, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &length,
             reinterpret_cast<const Bytef*>(zeros.data()), zeros.size());
    packed.resize(length);
    // The limit is inclusive: output of exactly that size is still given whole, while the much
    // lower limit below must throw.
    EXPECT_EQ(ZlibInflate(packed, true, zeros.size()).size(), zeros.size());
    EXPECT_THROW(ZlibInflate(packed, true, 4096), ExitError);
}

}  // namespace
}  // namespace trimensa
