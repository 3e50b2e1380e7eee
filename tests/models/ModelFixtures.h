/*
 * Builds closed triangle meshes in memory and turns them into STL or OBJ contents, returned as
 * strings without touching the disk. A mesh shares its corners by index. Both STL writers repeat
 * the coordinates for each triangle, so that sharing is lost, while OBJ keeps it. The writers do
 * not check indices: each must lie within the vertices.
 */
#pragma once
// Small models written by the tests in the formats the importer reads.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace trimensa::testing {

struct TriangleMesh {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<int, 3>> triangles;  // from 0, wound outwards
};

// The unit cube from (0, 0, 0) to (1, 1, 1) in 12 triangles.
inline TriangleMesh UnitCube() {
    return {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 2, 1},
         {0, 3, 2},
         {4, 5, 6},
         {4, 6, 7},
         {0, 1, 5},
         {0, 5, 4},
         {1, 2, 6},
         {1, 6, 5},
         {2, 3, 7},
         {2, 7, 6},
         {3, 0, 4},
         {3, 4, 7}}};
}

// A torus about the z axis of around x along steps: rings x tubes vertices, two triangles each.
inline TriangleMesh Torus(int rings, int tubes, float major = 2, float minor = 0.7F) {
    TriangleMesh mesh;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const double u = 2 * std::numbers::pi * i / rings;
            const double v = 2 * std::numbers::pi * j / tubes;
            const double r = major + minor * std::cos(v);
            mesh.vertices.push_back({static_cast<float>(r * std::cos(u)),
                                     static_cast<float>(r * std::sin(u)),
                                     static_cast<float>(minor * std::sin(v))});
        }
    }
    // The modulo joins the last ring and tube to the first, so the surface closes without
    // duplicate vertices. With 3 rings of 4 tubes, i = 2 and j = 3 give a = 11, b = 3, c = 0, d =
    // 8.
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const int a = i * tubes + j;
            const int b = ((i + 1) % rings) * tubes + j;
            const int c = ((i + 1) % rings) * tubes + (j + 1) % tubes;
            const int d = i * tubes + (j + 1) % tubes;
            // Both triangles run along the ring before the tube, which makes them face outwards;
            // swapping two corners would turn one inwards.
            mesh.triangles.push_back({a, b, c});
            mesh.triangles.push_back({a, c, d});
        }
    }
    return mesh;
}

inline std::string StlText(const TriangleMesh& mesh) {
    std::string text = "solid model\n";
    for (const auto& t : mesh.triangles) {
        text += " facet normal 0 0 0\n  outer loop\n";
        for (int corner : t) {
            const auto& v = mesh.vertices[static_cast<std::size_t>(corner)];
            // std::to_string keeps six decimals, so finer detail is lost, but a shared vertex
            // prints the same in each triangle.
            text += "   vertex " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
                    std::to_string(v[2]) + "\n";
        }
        text += "  endloop\n endfacet\n";
    }
    return text + "endsolid model\n";
}

inline std::string StlBinary(const TriangleMesh& mesh) {
    // The header is 80 bytes of blanks, so it cannot be mistaken for text STL, which starts with
    // "solid".
    std::string bytes(80, ' ');
    auto put = [&](const void* data, std::size_t size) {
        bytes.append(static_cast<const char*>(data), size);
    };
    const std::uint32_t count = static_cast<std::uint32_t>(mesh.triangles.size());
    put(&count, 4);
    for (const auto& t : mesh.triangles) {
        const float normal[3] = {0, 0, 0};
        put(normal, sizeof normal);
        for (int corner : t)
            put(mesh.vertices[static_cast<std::size_t>(corner)].data(), 12);
        // The attribute count, zero here, completes the 50 bytes of a triangle: the cube takes 80
        // + 4 + 12 * 50 = 684.
        bytes.append(2, '\0');
    }
    return bytes;
}

inline std::string ObjText(const TriangleMesh& mesh) {
    std::string text;
    for (const auto& v : mesh.vertices)
        text += "v " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
                std::to_string(v[2]) + "\n";
    // OBJ counts vertices from 1, so index 0 is written as 1.
    for (const auto& t : mesh.triangles)
        text += "f " + std::to_string(t[0] + 1) + " " + std::to_string(t[1] + 1) + " " +
                std::to_string(t[2] + 1) + "\n";
    return text;
}

}  // namespace trimensa::testing
