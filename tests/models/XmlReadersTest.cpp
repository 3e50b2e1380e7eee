// The program's own readers of COLLADA, 3MF and AMF: what they take from a document (polygons as
// polygons, lines, the scene's placing of its meshes, its unit and up axis), the zip archives
// 3MF and AMF come in, and how they refuse a damaged file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLineReaders.h"
#include "models/AmfModel.h"
#include "models/ColladaModel.h"
#include "models/ImportModel.h"
#include "models/ThreeMfModel.h"
#include "models/zlib/ZlibInflate.h"
#include "tests/models/FormatFixtures.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

using testing::fixtures::Put;

// A COLLADA document of one mesh whose positions are two unit squares side by side in the plane
// z = 0, with the primitives given; its scene's node holds `node` and instances the geometry
// through a library node.
std::string Collada(const std::string& primitives, const std::string& node = "",
                    const std::string& asset = "<unit meter=\"1\"/><up_axis>Y_UP</up_axis>") {
    return R"(<?xml version="1.0"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
<asset>)" + asset +
           R"(</asset>
<library_geometries><geometry id="g"><mesh>
<source id="p"><float_array id="pa" count="18">0 0 0 1 0 0 2 0 0 0 1 0 1 1 0 2 1 0</float_array>
<technique_common><accessor source="#pa" count="6" stride="3"/></technique_common></source>
<source id="n"><float_array id="na" count="3">0 0 1</float_array></source>
<vertices id="v"><input semantic="POSITION" source="#p"/></vertices>
)" + primitives +
           R"(
</mesh></geometry></library_geometries>
<library_nodes><node id="squares"><instance_geometry url="#g"/></node></library_nodes>
<library_visual_scenes><visual_scene id="s"><node>)" +
           node + R"(<instance_node url="#squares"/></node></visual_scene></library_visual_scenes>
<scene><instance_visual_scene url="#s"/></scene>
</COLLADA>
)";
}

// The two squares' corners with a normal each (offset 1), as COLLADA's primitives give them.
const std::string twoQuads =
    R"(<polylist count="2"><input semantic="VERTEX" source="#v" offset="0"/>)"
    R"(<input semantic="NORMAL" source="#n" offset="1"/><vcount>4 4</vcount>)"
    R"(<p>0 0 1 0 4 0 3 0 1 0 2 0 5 0 4 0</p></polylist>)";

// A 3MF model part of two unit squares as triangles, its object placed by `transform`, in the
// way OpenSCAD writes it: a production package's UUID on every element.
std::string ThreeMfModel(const std::string& transform, const std::string& unit = "millimeter") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<model unit=")" +
           unit +
           R"(" xmlns="http://schemas.microsoft.com/3dmanufacturing/core/2015/02" xmlns:p="http://schemas.microsoft.com/3dmanufacturing/production/2015/06" requiredextensions="p">
<resources>
<object id="1" type="model" p:UUID="a1"><mesh><vertices>
<vertex x="0" y="0" z="0"/><vertex x="1" y="0" z="0"/><vertex x="2" y="0" z="0"/>
<vertex x="0" y="1" z="0"/><vertex x="1" y="1" z="0"/><vertex x="2" y="1" z="0"/>
</vertices><triangles>
<triangle v1="0" v2="1" v3="4"/><triangle v1="0" v2="4" v3="3"/>
<triangle v1="1" v2="2" v3="5"/><triangle v1="1" v2="5" v3="4"/>
</triangles></mesh></object>
<object id="2" type="model" p:UUID="a2"><components><component objectid="1" p:UUID="a3"/></components></object>
</resources>
<build p:UUID="a4"><item objectid="2" p:UUID="a5" )" +
           transform + R"(/></build>
</model>
)";
}

// A zip archive of the files, each deflated.
std::string DeflatedZip(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string archive = testing::fixtures::Zip(files);
    std::string deflatedArchive, directory;
    std::size_t at = 0;
    for (const auto& [name, content] : files) {
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::string packed(deflateBound(&stream, content.size()), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        stream.avail_in = static_cast<uInt>(content.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = static_cast<uInt>(packed.size());
        deflate(&stream, Z_FINISH);
        packed.resize(stream.total_out);
        deflateEnd(&stream);
        // The stored archive's heads, with method 8 and the compressed size.
        std::string local = archive.substr(at, 30 + name.size());
        at += local.size() + content.size();
        local[8] = 8;
        std::string size;
        Put<std::uint32_t>(size, static_cast<std::uint32_t>(packed.size()));
        local.replace(18, 4, size);
        std::string central;
        Put<std::uint32_t>(central, 0x02014b50);
        Put<std::uint16_t>(central, 20);
        central += local.substr(4, 26);
        for (std::uint16_t value : {0, 0, 0})
            Put<std::uint16_t>(central, value);
        Put<std::uint32_t>(central, 0);
        Put<std::uint32_t>(central, static_cast<std::uint32_t>(deflatedArchive.size()));
        directory += central + name;
        deflatedArchive += local + packed;
    }
    const auto start = static_cast<std::uint32_t>(deflatedArchive.size());
    deflatedArchive += directory;
    Put<std::uint32_t>(deflatedArchive, 0x06054b50);
    Put<std::uint32_t>(deflatedArchive, 0);
    Put<std::uint16_t>(deflatedArchive, static_cast<std::uint16_t>(files.size()));
    Put<std::uint16_t>(deflatedArchive, static_cast<std::uint16_t>(files.size()));
    Put<std::uint32_t>(deflatedArchive, static_cast<std::uint32_t>(directory.size()));
    Put<std::uint32_t>(deflatedArchive, start);
    Put<std::uint16_t>(deflatedArchive, 0);
    return deflatedArchive;
}

std::string ThreeMf(const std::string& model, bool deflated = false) {
    const std::vector<std::pair<std::string, std::string>> files = {{"3D/3dmodel.model", model}};
    return deflated ? DeflatedZip(files) : testing::fixtures::Zip(files);
}

// An AMF document of the two squares' triangles, placed by a constellation's `instance`.
std::string Amf(const std::string& instance, const std::string& unit = "millimeter") {
    std::string amf =
        "<?xml version=\"1.0\"?>\n<amf unit=\"" + unit + "\"><object id=\"7\"><mesh><vertices>";
    for (const char* v : {"0 0", "1 0", "2 0", "0 1", "1 1", "2 1"}) {
        amf += std::string("<vertex><coordinates><x>") + v[0] + "</x><y>" + v[2] +
               "</y><z>0</z></coordinates></vertex>";
    }
    amf += "</vertices><volume>";
    for (const char* t : {"014", "043", "125", "154"}) {
        amf += std::string("<triangle><v1>") + t[0] + "</v1><v2>" + t[1] + "</v2><v3>" + t[2] +
               "</v3></triangle>";
    }
    amf += "</volume></mesh></object>";
    if (!instance.empty())
        amf += "<constellation id=\"8\"><instance objectid=\"7\">" + instance +
               "</instance></constellation>";
    return amf + "</amf>\n";
}

using Reader = std::function<Model(const std::string&)>;
const Reader collada = [](const std::string& bytes) { return ReadCollada(bytes, ZlibInflate); };
const Reader threeMf = [](const std::string& bytes) { return ReadThreeMf(bytes, ZlibInflate); };
const Reader amf = [](const std::string& bytes) { return ReadAmf(bytes, ZlibInflate); };

bool Has(const Model& model, float x, float y, float z) {
    for (const Vertex& v : model.vertices) {
        if (std::fabs(v[0] - x) < 1e-4F && std::fabs(v[1] - y) < 1e-4F &&
            std::fabs(v[2] - z) < 1e-4F)
            return true;
    }
    return false;
}

// Where each reader puts the corner (1, 1, 0) of the squares: through the scene's node
// transforms and in the file's unit (COLLADA's in metres, the printers' formats' in
// millimetres).
TEST(XmlReaders, AMeshIsPlacedByTheScenesTransformsInTheFilesUnit) {
    const struct {
        const char* what;
        Reader read;
        std::string bytes;
        Vertex corner;
    } cases[] = {
        // Scaled to (2, 2, 0), turned about z to (-2, 2, 0), moved to (8, 2, 0).
        {"COLLADA moves, turns and scales",
         collada,
         Collada(twoQuads,
                 "<translate>10 0 0</translate><rotate>0 0 1 90</rotate>"
                 "<scale>2 2 2</scale>"),
         {8, 2, 0}},
        {"a COLLADA matrix",
         collada,
         Collada(twoQuads, "<matrix>1 0 0 0 0 1 0 0 0 0 1 5 0 0 0 1</matrix>"),
         {1, 1, 5}},
        {"a COLLADA unit with a decimal comma",
         collada,
         Collada(twoQuads, "<translate>1,5 0 0</translate>", "<unit meter=\"0,01\"/>"),
         {0.025F, 0.01F, 0}},
        // A row (x, y, z, 1) times the matrix: turned about z, then moved by 10 along x.
        {"a 3MF item's transform",
         threeMf,
         ThreeMf(ThreeMfModel("transform=\"0 1 0 -1 0 0 0 0 1 10 0 0\"")),
         {9, 1, 0}},
        {"a deflated 3MF in centimetres",
         threeMf,
         ThreeMf(ThreeMfModel("", "centimeter"), true),
         {10, 10, 0}},
        {"an AMF constellation", amf, Amf("<deltax>5</deltax><rz>90</rz>"), {4, 1, 0}},
        {"an AMF in inches", amf, Amf("", "inch"), {25.4F, 25.4F, 0}},
        {"a zipped COLLADA document named by its manifest",
         collada,
         testing::fixtures::Zip({{"manifest.xml", "<dae_root>./two%20quads.dae</dae_root>"},
                                 {"other.dae", "<COLLADA/>"},
                                 {"two quads.dae", Collada(twoQuads)}}),
         {1, 1, 0}},
        {"a zipped AMF", amf, testing::fixtures::Zip({{"squares.amf", Amf("")}}), {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Model model = c.read(c.bytes);
        EXPECT_EQ(model.vertices.size(), 6u);
        EXPECT_TRUE(Has(model, c.corner[0], c.corner[1], c.corner[2]));
    }
    EXPECT_EQ(collada(Collada(twoQuads, "", "<up_axis>Z_UP</up_axis>")).statedUp, UpAxis::z);
    EXPECT_EQ(collada(Collada(twoQuads, "", "")).statedUp, std::nullopt);
}

// A quad is a face of four corners, so the edge between two quads in one plane stays (7 lines),
// where two squares given as triangles show their outline only (6: every edge between two flat
// triangles is left out); COLLADA's lines are lines.
TEST(XmlReaders, PolygonsStayPolygonsAndLinesStayLines) {
    const std::string polygons =
        R"(<polygons count="2"><input semantic="VERTEX" source="#v" offset="0"/>
<p>0 1 4 3</p><p>1 2 5 4</p></polygons>)";
    const std::string triangles =
        R"(<triangles count="4"><input semantic="VERTEX" source="#v" offset="0"/>
<p>0 1 4 0 4 3 1 2 5 1 5 4</p></triangles>)";
    const std::string strips =
        R"(<tristrips count="1"><input semantic="VERTEX" source="#v" offset="0"/>
<p>3 0 4 1 5 2</p></tristrips>)";
    const std::string lines = R"(<lines count="2"><input semantic="VERTEX" source="#v" offset="0"/>
<p>0 1 1 2</p></lines><linestrips count="1"><input semantic="VERTEX" source="#v" offset="0"/>
<p>3 4 5</p></linestrips>)";
    const ModelReaders readers = CommandLineReaders();
    const struct {
        const char* what;
        std::string bytes;
        int lines;
    } cases[] = {
        {"grid.dae", Collada(twoQuads), 7},
        {"grid-polygons.dae", Collada(polygons), 7},
        {"grid-triangles.dae", Collada(triangles), 6},
        {"grid-strip.dae", Collada(strips), 6},
        {"lines.dae", Collada(lines), 4},
        {"grid.3mf", ThreeMf(ThreeMfModel("")), 6},
        {"grid.amf", Amf(""), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImportModel(c.bytes, c.what, {}, readers).figure.lineCount, c.lines);
    }
    const Model quads = collada(Collada(twoQuads));
    ASSERT_EQ(quads.faces.size(), 2u);
    EXPECT_EQ(quads.faces[0].size(), 4u);
}

// A mesh's long lists are parsed a slice at a time: every vertex and triangle of a model of
// several slices is read, in its order.
TEST(XmlReaders, ALongListIsReadWhole) {
    const testing::TriangleMesh torus = testing::Torus(200, 100);
    for (const Model& model :
         {amf(testing::AmfText(torus)), threeMf(testing::ThreeMfPackage(torus))}) {
        ASSERT_EQ(model.vertices.size(), torus.vertices.size());
        ASSERT_EQ(model.faces.size(), torus.triangles.size());
        const auto& [x, y, z] = torus.vertices.back();
        EXPECT_TRUE(Has(model, x, y, z));
        const std::span<const int> last = model.faces[model.faces.size() - 1];
        EXPECT_EQ(last[2], torus.triangles.back()[2] + 1);
    }
}

TEST(XmlReaders, ADamagedFileIsRefusedInOneLine) {
    const std::string dae = Collada(twoQuads);
    const std::string package = ThreeMf(ThreeMfModel(""), true);
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // Forty library nodes, each placing the next twice: 2^40 placings of an empty geometry.
    std::string doubling =
        "<COLLADA><library_geometries><geometry id=\"e\"/></library_geometries>"
        "<library_nodes>";
    for (int n = 0; n < 40; ++n) {
        const std::string next = "<instance_node url=\"#n" + std::to_string(n + 1) + "\"/>";
        doubling += "<node id=\"n" + std::to_string(n) + "\">" + next + next + "</node>";
    }
    doubling +=
        "<node id=\"n40\"><instance_geometry url=\"#e\"/></node></library_nodes>"
        "<library_visual_scenes><visual_scene id=\"s\"><node><instance_node url=\"#n0\"/>"
        "</node></visual_scene></library_visual_scenes></COLLADA>";
    const struct {
        const char* what;
        Reader read;
        std::string bytes;
    } cases[] = {
        {"a COLLADA scene of nodes that place each other over and over", collada, doubling},
        {"a COLLADA document cut short", collada, dae.substr(0, dae.size() / 2)},
        {"a COLLADA element closed by another", collada, replaced(dae, "</mesh>", "</mash>")},
        {"a COLLADA corner past its positions", collada, replaced(dae, "0 0 1 0 4", "0 0 9 0 4")},
        {"a COLLADA accessor counting more than its array", collada,
         replaced(dae, "count=\"6\"", "count=\"7\"")},
        {"COLLADA nested past all measure", collada,
         std::string(100000, '<').replace(0, 1, "<COLLADA>")},
        {"a COLLADA node that instances itself", collada,
         replaced(dae, "<instance_geometry url=\"#g\"/>", "<instance_node url=\"#squares\"/>")},
        {"a 3MF package cut short", threeMf, package.substr(0, package.size() - 30)},
        {"a 3MF package's deflated part damaged", threeMf,
         [&] {
             std::string d = package;
             d[50] ^= 0x5A;
             return d;
         }()},
        {"a zip archive of garbage", threeMf, "PK\x03\x04" + std::string(40, '\x7f')},
        {"a 3MF triangle past its vertices", threeMf,
         ThreeMf(replaced(ThreeMfModel(""), "v3=\"5\"", "v3=\"6\""))},
        {"a 3MF item of no object", threeMf,
         ThreeMf(replaced(ThreeMfModel(""), "item objectid=\"2\"", "item objectid=\"3\""))},
        {"a 3MF package without its model", threeMf, testing::fixtures::Zip({{"a.txt", "a"}})},
        {"an AMF document of bad XML", amf, replaced(Amf(""), "</x>", "</y>")},
        {"an AMF triangle past its vertices", amf, replaced(Amf(""), "<v3>4</v3>", "<v3>6</v3>")},
        {"an AMF coordinate that is no number", amf, replaced(Amf(""), "<x>2</x>", "<x>2x</x>")},
    };
    for (const auto& c : cases) {
        try {
            c.read(c.bytes);
            ADD_FAILURE() << c.what << " was read";
        } catch (const ExitError& error) {
            EXPECT_FALSE(error.message.empty()) << c.what;
            EXPECT_EQ(error.message.find('\n'), std::string::npos) << c.what;
        }
    }
    // Without an inflater a deflated package is refused, not misread.
    EXPECT_THROW(ReadThreeMf(package, Inflate{}), ExitError);
}

}  // namespace
}  // namespace trimensa
