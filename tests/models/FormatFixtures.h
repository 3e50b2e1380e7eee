/*
 * Builds complete model files in memory, as strings, out of a small polygon mesh. Formats that
 * hold polygons take the mesh as it is; the others take it after Triangulated has split its faces.
 * The writers share the helpers in the inner namespace, which append raw values, print numbers and
 * wrap content in chunks or a zip archive. GltfText takes apart the result of GlbBinary, so the
 * layout of the one binds the other. BoxInEveryForm runs one box through the writers, first
 * turning it for those whose up axis is z. Counts and indices are narrowed to the formats' field
 * widths, so the meshes have to stay small.
 */
#pragma once
// Small models written by the tests in the formats of the asset library that no test file
// holds: binary glTF with its buffer inside, a 3DS file, a COLLADA document and an ASCII FBX file,
// each written from the same polygons.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/models/ModelFixtures.h"

namespace trimensa::testing {

struct PolygonMesh {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::vector<int>> faces;  // from 0, wound outwards
};

// A box from (0, 0, 0) to (x, y, z) in six quads: its extents tell its axes apart.
inline PolygonMesh BoxMesh(float x, float y, float z) {
    // Vertices 0 to 3 go round the bottom and 4 to 7 lie above them, so i + 4 is over i. The
    // bottom face runs 0, 3, 2, 1, clockwise seen from above, so that its outer side faces down.
    return {
        {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}},
        {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}};
}

// Fans each face out from its first corner: {0, 3, 2, 1} gives {0, 3, 2} and {0, 2, 1}. The
// winding is kept, and the vertices stay as they are so the indices still hold. A fan covers the
// face properly only if the face is convex.
inline TriangleMesh Triangulated(const PolygonMesh& mesh) {
    TriangleMesh triangles{mesh.vertices, {}};
    for (const std::vector<int>& face : mesh.faces) {
        // Written as i + 1 < size because size() - 1 would wrap round for an empty face. A face of
        // fewer than three corners gives no triangle.
        for (std::size_t i = 1; i + 1 < face.size(); ++i)
            triangles.triangles.push_back({face[0], face[i], face[i + 1]});
    }
    return triangles;
}

namespace fixtures {

// Copies the value's bytes as they lie in memory, so the files come out little-endian, as their
// formats want, on a little-endian machine. T sets the field's width, which is why callers name
// it: a bare literal such as 3 would be written as an int.
template <typename T>
void Put(std::string& bytes, T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof value);
}

// to_string gives six decimals, so 2 comes as "2.000000" and is cut to "2", and 0.5 to "0.5". The
// zeros stop at the point, so 10 keeps its own zero. Negative zero would print as "-0".
inline std::string Number(float value) {
    std::string text = std::to_string(value);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The separator goes only between numbers, and an empty list gives empty text. Indices are passed
// through here as floats too, and Number leaves them without a decimal point.
inline std::string Numbers(const std::vector<float>& values, const char* apart) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : apart) + Number(values[i]);
    return text;
}

// Lays the vertices out as x, y, z after one another in their own order, so an index i starts at
// value 3 * i.
inline std::vector<float> Coordinates(const TriangleMesh& mesh) {
    std::vector<float> values;
    for (const auto& v : mesh.vertices)
        values.insert(values.end(), v.begin(), v.end());
    return values;
}

// A 3DS chunk: its id, its length with the six bytes of its head, its content.
inline std::string Chunk(std::uint16_t id, const std::string& content) {
    // Nesting is done by passing finished chunks as content, so the inner lengths are settled
    // before the outer one is counted. Empty content gives a chunk of length 6.
    std::string bytes;
    Put<std::uint16_t>(bytes, id);
    Put<std::uint32_t>(bytes, static_cast<std::uint32_t>(content.size() + 6));
    return bytes + content;
}

}  // namespace fixtures

// Binary glTF: the JSON chunk and the binary chunk of the positions and the 16-bit indices.
inline std::string GlbBinary(const TriangleMesh& mesh) {
    using fixtures::Put;
    std::string buffer;
    // The positions go first, so they start at offset 0 and their size is also the offset of the
    // indices. The box's 8 vertices take 96 bytes.
    for (float value : fixtures::Coordinates(mesh))
        Put<float>(buffer, value);
    const std::size_t positions = buffer.size();
    for (const auto& t : mesh.triangles) {
        for (int corner : t)
            Put<std::uint16_t>(buffer, static_cast<std::uint16_t>(corner));
    }
    // Measured before the padding, so the view covers only real indices, while the buffer's own
    // length includes the filler. One triangle of three vertices gives 36 + 6 = 42 bytes, padded
    // to 44.
    const std::size_t indices = buffer.size() - positions;
    while (buffer.size() % 4 != 0)
        buffer += '\0';
    // Starts from the first vertex and not from zero, so the bounds are right for a mesh that does
    // not touch the origin. The mesh must have at least one vertex. glTF requires these bounds for
    // positions.
    std::array<float, 3> least = mesh.vertices.front(), most = least;
    for (const auto& v : mesh.vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            least[axis] = std::min(least[axis], v[axis]);
            most[axis] = std::max(most[axis], v[axis]);
        }
    }
    // Accessor 0 reads the positions through view 0 and accessor 1 the indices through view 1. The
    // component types must match what was put in the buffer: 5126 is a 32-bit float, 5123 an
    // unsigned 16-bit integer.
    std::string json =
        R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],)"
        R"( "nodes": [{"mesh": 0}],)"
        R"( "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],)"
        R"( "buffers": [{"byteLength": )" +
        std::to_string(buffer.size()) +
        R"(}], "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": )" +
        std::to_string(positions) + R"(}, {"buffer": 0, "byteOffset": )" +
        std::to_string(positions) + R"(, "byteLength": )" + std::to_string(indices) +
        R"(}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" +
        std::to_string(mesh.vertices.size()) + R"(, "type": "VEC3", "min": [)" +
        fixtures::Numbers({least.begin(), least.end()}, ", ") + R"(], "max": [)" +
        fixtures::Numbers({most.begin(), most.end()}, ", ") +
        R"(]}, {"bufferView": 1, "componentType": 5123, "count": )" +
        std::to_string(mesh.triangles.size() * 3) + R"(, "type": "SCALAR"}]})";
    // Padded with spaces, since the filler is part of the JSON text and zero bytes would not be
    // valid there.
    while (json.size() % 4 != 0)
        json += ' ';
    std::string glb = "glTF";
    Put<std::uint32_t>(glb, 2);
    // The total counts the 12-byte file head and, for both chunks, 8 bytes of length and type
    // besides the content. The chunk lengths written below leave those 8 bytes out, unlike the
    // lengths in a 3DS file.
    Put<std::uint32_t>(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + buffer.size()));
    Put<std::uint32_t>(glb, static_cast<std::uint32_t>(json.size()));
    glb += "JSON" + json;
    Put<std::uint32_t>(glb, static_cast<std::uint32_t>(buffer.size()));
    // The chunk's type is four bytes long including its zero, so the length has to be given.
    glb += std::string("BIN\0", 4) + buffer;
    return glb;
}

// A 3DS file of one object: the main chunk, the editor's, the object's, its triangle mesh of
// vertices and faces.
inline std::string ThreeDsBinary(const TriangleMesh& mesh) {
    using fixtures::Chunk;
    using fixtures::Put;
    std::string vertices;
    // The count is a 16-bit field, as are the corners below, so a mesh can have at most 65,535
    // vertices here.
    Put<std::uint16_t>(vertices, static_cast<std::uint16_t>(mesh.vertices.size()));
    for (float value : fixtures::Coordinates(mesh))
        Put<float>(vertices, value);
    std::string faces;
    Put<std::uint16_t>(faces, static_cast<std::uint16_t>(mesh.triangles.size()));
    for (const auto& t : mesh.triangles) {
        for (int corner : t)
            Put<std::uint16_t>(faces, static_cast<std::uint16_t>(corner));
        Put<std::uint16_t>(faces, 7);  // the edges' visibility
    }
    std::string version;
    Put<std::uint32_t>(version, 3);
    // The faces come last, and nothing is written after them, so the file ends with the last
    // triangle's 8 bytes. The test of damaged files relies on that to alter a corner.
    const std::string trimesh = Chunk(0x4100, Chunk(0x4110, vertices) + Chunk(0x4120, faces));
    // The object's name ends with a zero byte, which a reader needs to find where the nested
    // chunks begin; the length 4 keeps it.
    const std::string object = Chunk(0x4000, std::string("box\0", 4) + trimesh);
    return Chunk(0x4D4D, Chunk(0x0002, version) + Chunk(0x3D3D, object));
}

// A COLLADA document of one triangle mesh, in metres, with its up axis ("Y_UP", "Z_UP").
inline std::string ColladaText(const TriangleMesh& mesh, const std::string& up = "Y_UP") {
    // Held as floats so that Numbers can join them. A float is exact for whole numbers up to 2^24,
    // far above the indices used here.
    std::vector<float> indices;
    for (const auto& t : mesh.triangles)
        indices.insert(indices.end(), t.begin(), t.end());
    // The accessor counts vertices and the float array counts single numbers: 8 and 24 for the
    // box.
    const std::string count = std::to_string(mesh.vertices.size());
    // The parts find one another by id: the triangles name the vertices, these name the source,
    // and the scene's node names the geometry. The up axis is only stated; the coordinates are not
    // turned, so the caller passes a mesh that already stands on that axis.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset><unit name="meter" meter="1"/><up_axis>)" +
           up + R"(</up_axis></asset>
  <library_geometries>
    <geometry id="box" name="box">
      <mesh>
        <source id="box-positions">
          <float_array id="box-positions-array" count=")" +
           std::to_string(mesh.vertices.size() * 3) + R"(">)" +
           fixtures::Numbers(fixtures::Coordinates(mesh), " ") + R"(</float_array>
          <technique_common>
            <accessor source="#box-positions-array" count=")" +
           count + R"(" stride="3">
              <param name="X" type="float"/>
              <param name="Y" type="float"/>
              <param name="Z" type="float"/>
            </accessor>
          </technique_common>
        </source>
        <vertices id="box-vertices"><input semantic="POSITION" source="#box-positions"/></vertices>
        <triangles count=")" +
           std::to_string(mesh.triangles.size()) +
           R"("><input semantic="VERTEX" source="#box-vertices" offset="0"/><p>)" +
           fixtures::Numbers(indices, " ") + R"(</p></triangles>
      </mesh>
    </geometry>
  </library_geometries>
  <library_visual_scenes>
    <visual_scene id="scene"><node id="box-node"><instance_geometry url="#box"/></node></visual_scene>
  </library_visual_scenes>
  <scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
)";
}

// An ASCII FBX file of one mesh of polygons, with its up axis (1 y, 2 z): each polygon's last
// index written as -(i + 1).
inline std::string FbxAscii(const PolygonMesh& mesh, int up = 1) {
    std::vector<float> coordinates;
    for (const auto& v : mesh.vertices)
        coordinates.insert(coordinates.end(), v.begin(), v.end());
    std::vector<float> indices;
    for (const std::vector<int>& face : mesh.faces) {
        // The face {0, 3, 2, 1} becomes 0, 3, 2, -2; the negative value ends the polygon, so quads
        // stay quads in the file.
        for (std::size_t i = 0; i < face.size(); ++i)
            indices.push_back(static_cast<float>(i + 1 < face.size() ? face[i] : -face[i] - 1));
    }
    // The number after each * is the count of values in the list, 24 coordinates and 24 indices
    // for the box. The model has no transform of its own and hangs from the root, so the mesh
    // keeps its coordinates. Only the up axis varies, and the caller must turn the mesh to fit it.
    return R"(; FBX 7.4.0 project file
FBXHeaderExtension:  {
	FBXHeaderVersion: 1003
	FBXVersion: 7400
}
GlobalSettings:  {
	Version: 1000
	Properties70:  {
		P: "UpAxis", "int", "Integer", "",)" +
           std::to_string(up) + R"(
		P: "UpAxisSign", "int", "Integer", "",1
		P: "FrontAxis", "int", "Integer", "",2
		P: "FrontAxisSign", "int", "Integer", "",1
		P: "CoordAxis", "int", "Integer", "",0
		P: "CoordAxisSign", "int", "Integer", "",1
		P: "UnitScaleFactor", "double", "Number", "",1
	}
}
Objects:  {
	Geometry: 1000, "Geometry::Box", "Mesh" {
		Vertices: *)" +
           std::to_string(coordinates.size()) + R"( {
			a: )" +
           fixtures::Numbers(coordinates, ",") +
           R"(
		}
		PolygonVertexIndex: *)" +
           std::to_string(indices.size()) + R"( {
			a: )" +
           fixtures::Numbers(indices, ",") +
           R"(
		}
		GeometryVersion: 124
	}
	Model: 2000, "Model::Box", "Mesh" {
		Version: 232
		Shading: T
		Culling: "CullingOff"
	}
}
Connections:  {
	C: "OO",2000,0
	C: "OO",1000,2000
}
)";
}

// A binary PLY file (little-endian) of float vertices and faces of int indices, and an edge.
inline std::string PlyBinary(const PolygonMesh& mesh) {
    using fixtures::Put;
    // The header's lines end in CR LF, and the faces' data begins directly after the vertices'.
    // The colour property is there to be skipped: a vertex takes 13 bytes, and a reader that
    // counted 12 would lose its place.
    std::string ply =
        "ply\r\nformat binary_little_endian 1.0\r\ncomment made by a test\r\n"
        "element vertex " +
        std::to_string(mesh.vertices.size()) +
        "\r\nproperty float x\r\nproperty float y\r\nproperty float z\r\n"
        "property uchar red\r\nelement face " +
        std::to_string(mesh.faces.size()) +
        "\r\nproperty list uchar int vertex_indices\r\nend_header\r\n";
    for (const auto& v : mesh.vertices) {
        for (float c : v)
            Put<float>(ply, c);
        Put<std::uint8_t>(ply, 200);
    }
    for (const std::vector<int>& face : mesh.faces) {
        // The corner count is one byte, as the header says, so a face can have up to 255 corners.
        // A quad takes 1 + 4 * 4 = 17 bytes.
        Put<std::uint8_t>(ply, static_cast<std::uint8_t>(face.size()));
        for (int corner : face)
            Put<std::int32_t>(ply, corner);
    }
    return ply;
}

inline std::string OffText(const PolygonMesh& mesh) {
    // The comment line between the keyword and the counts makes the reader skip it. The third
    // count, of edges, is written as 0.
    std::string off = "OFF\n# a comment\n" + std::to_string(mesh.vertices.size()) + " " +
                      std::to_string(mesh.faces.size()) + " 0\n";
    for (const auto& v : mesh.vertices)
        off += fixtures::Numbers({v.begin(), v.end()}, " ") + "\n";
    for (const std::vector<int>& face : mesh.faces) {
        // A face starts with its number of corners, so the box's bottom is "4 0 3 2 1".
        off += std::to_string(face.size());
        for (int corner : face)
            off += " " + std::to_string(corner);
        off += "\n";
    }
    return off;
}

// A glTF text file of the triangles, its buffer in a data URI.
inline std::string GltfText(const TriangleMesh& mesh) {
    const std::string glb = GlbBinary(mesh);
    std::uint32_t jsonLength = 0;
    // The JSON chunk's length is at byte 12, after the file head, and its text starts at byte 20.
    // Copying the bytes avoids a misaligned read and uses the same byte order as Put.
    std::memcpy(&jsonLength, glb.data() + 12, 4);
    std::string json = glb.substr(20, jsonLength);
    // Steps over the 8 bytes of the binary chunk's length and type; the rest of the file is the
    // buffer, padding included.
    const std::string buffer = glb.substr(20 + jsonLength + 8);
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // Packs three bytes into 24 bits and writes them as four digits of 6 bits. The bytes 0, 0, 128
    // give the digits 0, 0, 2, 0, which is "AACA".
    for (std::size_t i = 0; i < buffer.size(); i += 3) {
        // Through unsigned char, because a negative char would be widened with ones and spoil the
        // bits above its own.
        std::uint32_t bits = static_cast<unsigned char>(buffer[i]) << 16;
        if (i + 1 < buffer.size())
            bits |= static_cast<unsigned char>(buffer[i + 1]) << 8;
        if (i + 2 < buffer.size())
            bits |= static_cast<unsigned char>(buffer[i + 2]);
        base64 += digits[(bits >> 18) & 63];
        base64 += digits[(bits >> 12) & 63];
        // Bytes missing from the last group become "=": one for a group of two bytes, two for a
        // single byte. A buffer of 44 bytes leaves two over and ends in one "=".
        base64 += i + 1 < buffer.size() ? digits[(bits >> 6) & 63] : '=';
        base64 += i + 2 < buffer.size() ? digits[bits & 63] : '=';
    }
    // The closing "}]" is part of the text to find. In the JSON from GlbBinary the buffer's entry
    // comes before the views, so the first match is the place where the URI belongs. A change to
    // the spacing or order there would break this search.
    const std::string length = "\"byteLength\": " + std::to_string(buffer.size()) + "}]";
    json.replace(json.find(length), length.size(),
                 "\"byteLength\": " + std::to_string(buffer.size()) +
                     ", \"uri\": \"data:application/octet-stream;base64," + base64 + "\"}]");
    return json;
}

// An AMF document of one object of triangles.
inline std::string AmfText(const TriangleMesh& mesh) {
    std::string amf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<amf unit=\"millimeter\">\n"
        "<object id=\"0\"><mesh><vertices>\n";
    // Vertices have no number of their own; the triangles refer to them by their place in this
    // list, from 0.
    for (const auto& v : mesh.vertices) {
        amf += "<vertex><coordinates><x>" + fixtures::Number(v[0]) + "</x><y>" +
               fixtures::Number(v[1]) + "</y><z>" + fixtures::Number(v[2]) +
               "</z></coordinates></vertex>\n";
    }
    amf += "</vertices><volume>\n";
    for (const auto& t : mesh.triangles) {
        amf += "<triangle><v1>" + std::to_string(t[0]) + "</v1><v2>" + std::to_string(t[1]) +
               "</v2><v3>" + std::to_string(t[2]) + "</v3></triangle>\n";
    }
    return amf + "</volume></mesh></object>\n</amf>\n";
}

namespace fixtures {

// The CRC-32 that zip archives use, worked out bit by bit without a table. The register starts as
// all ones and is inverted at the end, so empty input gives 0.
inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A zip archive of the files as they stand (stored, not compressed).
inline std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
    // The directory grows on its own while the files are written, because it has to follow the
    // last of them in the archive.
    std::string archive, directory;
    // Each file's pair by name, not by structured binding: clang before 16 does not let a lambda
    // capture a binding.
    for (const auto& file : files) {
        const std::string& name = file.first;
        const std::string& content = file.second;
        // Taken before the local head is written, since the directory must point to that head and
        // not to the content after it.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        // Writes the local head or the directory entry, which share most fields in the same order.
        // The entry has one more field after its signature and five more before the name: 46 bytes
        // against 30, names not counted.
        auto head = [&](std::string& into, bool central) {
            Put<std::uint32_t>(into, central ? 0x02014b50 : 0x04034b50);
            if (central)
                Put<std::uint16_t>(into, 20);
            // The version needed (20 for 2.0), the flags, the method (0, stored), the time and the
            // date.
            for (std::uint16_t value : {20, 0, 0, 0, 0})
                Put<std::uint16_t>(into, value);
            Put<std::uint32_t>(into, Crc32(content));
            // The packed and the unpacked size, equal because the content is stored as it is.
            Put<std::uint32_t>(into, static_cast<std::uint32_t>(content.size()));
            Put<std::uint32_t>(into, static_cast<std::uint32_t>(content.size()));
            Put<std::uint16_t>(into, static_cast<std::uint16_t>(name.size()));
            Put<std::uint16_t>(into, 0);
            if (central) {
                for (std::uint16_t value : {0, 0, 0})
                    Put<std::uint16_t>(into, value);
                Put<std::uint32_t>(into, 0);
                Put<std::uint32_t>(into, offset);
            }
            into += name;
        };
        // The order matters: the head must directly precede its content in the archive, while the
        // directory's entry goes to the other string.
        head(archive, false);
        archive += content;
        head(directory, true);
    }
    // Where the directory begins, noted before it is appended; the closing record needs both this
    // and the directory's size for a reader to find it from the end of the file.
    const auto start = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put<std::uint32_t>(archive, 0x06054b50);
    for (std::uint16_t value : {0, 0})
        Put<std::uint16_t>(archive, value);
    // Written twice: the entries on this disk and the entries in all, the same for an archive in
    // one piece.
    Put<std::uint16_t>(archive, static_cast<std::uint16_t>(files.size()));
    Put<std::uint16_t>(archive, static_cast<std::uint16_t>(files.size()));
    Put<std::uint32_t>(archive, static_cast<std::uint32_t>(directory.size()));
    Put<std::uint32_t>(archive, start);
    Put<std::uint16_t>(archive, 0);
    return archive;
}

}  // namespace fixtures

// A 3MF package: the zip archive of its content types, its relationship and its model of one
// object of triangles.
inline std::string ThreeMfPackage(const TriangleMesh& mesh) {
    std::string model =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<model unit=\"millimeter\" xml:lang=\"en-US\" "
        "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
        "<resources><object id=\"1\" type=\"model\"><mesh><vertices>\n";
    for (const auto& v : mesh.vertices) {
        model += "<vertex x=\"" + fixtures::Number(v[0]) + "\" y=\"" + fixtures::Number(v[1]) +
                 "\" z=\"" + fixtures::Number(v[2]) + "\"/>\n";
    }
    model += "</vertices><triangles>\n";
    for (const auto& t : mesh.triangles) {
        model += "<triangle v1=\"" + std::to_string(t[0]) + "\" v2=\"" + std::to_string(t[1]) +
                 "\" v3=\"" + std::to_string(t[2]) + "\"/>\n";
    }
    // The build item names the object by its id 1, which is what places the object in the scene;
    // the two ids must stay the same.
    model +=
        "</triangles></mesh></object></resources>\n<build><item objectid=\"1\"/></build>\n"
        "</model>\n";
    const std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"model\" "
        "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/></Types>\n";
    // A reader finds the model through this target, so it must agree with the name the file gets
    // in the archive below, apart from the leading slash.
    const std::string relationships =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
        "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>"
        "</Relationships>\n";
    return fixtures::Zip({{"[Content_Types].xml", types},
                          {"_rels/.rels", relationships},
                          {"3D/3dmodel.model", model}});
}

// A box as a y-up tool holds it, in a z-up tool's coordinates: its front (+z) towards -y.
inline PolygonMesh StoodOnZ(PolygonMesh mesh) {
    // Turns (x, y, z) into (x, -z, y), so (1, 2, 3) becomes (1, -3, 2). It is a quarter turn and
    // not a mirroring, so the faces keep their winding. The test for 0 avoids a negative zero,
    // which Number would print as "-0". The new array is complete before it is assigned, so v[2]
    // is read before it changes.
    for (auto& v : mesh.vertices)
        v = {v[0], v[2] == 0 ? 0.0F : -v[2], v[1]};
    return mesh;
}

// One file as the importer gets it: the name, whose ending may say nothing about the format, and
// the whole content.
struct BoxForm {
    const char* name;
    std::string bytes;
    const char* orientation;  // as the import reports it
};

// The one box in every form the importer reads (each format, and a few under endings that do not
// say theirs), each giving the same figure.
inline std::vector<BoxForm> BoxInEveryForm() {
    // Three different extents, so a swap of axes shows in the figure. Stood on z, the box spans 0
    // to 1 in x, -3 to 0 in y and 0 to 2 in z.
    const PolygonMesh yUp = BoxMesh(1, 2, 3);
    const PolygonMesh zUp = StoodOnZ(yUp);
    // The mesh passed must fit the orientation named beside it. COLLADA and FBX state their up
    // axis, so they come once with y and once with z. The entries after box.amf repeat earlier
    // content under other endings and expect the same orientation, so the format has to be told
    // from the bytes.
    return {
        {"box.obj", ObjText(Triangulated(yUp)), "y up (OBJ)"},
        {"box.stl", StlText(Triangulated(zUp)), "z up (STL)"},
        {"box-binary.stl", StlBinary(Triangulated(zUp)), "z up (STL)"},
        {"box.ply", PlyBinary(zUp), "z up (PLY)"},
        {"box.off", OffText(zUp), "z up (OFF)"},
        {"box.gltf", GltfText(Triangulated(yUp)), "y up (glTF)"},
        {"box.glb", GlbBinary(Triangulated(yUp)), "y up (GLB)"},
        {"box.3ds", ThreeDsBinary(Triangulated(zUp)), "z up (3DS)"},
        {"box.dae", ColladaText(Triangulated(yUp)), "y up (as the file says)"},
        {"box-z.dae", ColladaText(Triangulated(zUp), "Z_UP"), "z up (as the file says)"},
        {"box.fbx", FbxAscii(yUp), "y up (as the file says)"},
        {"box-z.fbx", FbxAscii(zUp, 2), "z up (as the file says)"},
        {"box.3mf", ThreeMfPackage(Triangulated(zUp)), "z up (3MF)"},
        {"box.amf", AmfText(Triangulated(zUp)), "z up (AMF)"},
        {"box.bin", GlbBinary(Triangulated(yUp)), "y up (GLB)"},
        {"box-3ds.dat", ThreeDsBinary(Triangulated(zUp)), "z up (3DS)"},
        {"box.xml", ColladaText(Triangulated(yUp)), "y up (as the file says)"},
        {"box.txt", FbxAscii(yUp), "y up (as the file says)"},
        {"box.zip", ThreeMfPackage(Triangulated(zUp)), "z up (3MF)"},
    };
}

}  // namespace trimensa::testing
