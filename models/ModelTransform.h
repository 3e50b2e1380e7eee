#pragma once
// The scenes of the XML formats: meshes read once and placed where a scene's nodes put them,
// each time by a 4x4 matrix of doubles that takes a column (x, y, z, 1).

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "models/Model.h"

namespace trimensa {

struct Transform {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // row by row

    Transform operator*(const Transform& other) const {
        Transform product;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += m[row * 4 + k] * other.m[k * 4 + column];
                product.m[row * 4 + column] = sum;
            }
        }
        return product;
    }

    std::array<double, 3> apply(const std::array<double, 3>& p) const {
        return {m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3],
                m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7],
                m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11]};
    }

    static Transform Moved(double x, double y, double z) {
        Transform t;
        t.m[3] = x, t.m[7] = y, t.m[11] = z;
        return t;
    }
    static Transform Scaled(double x, double y, double z) {
        Transform t;
        t.m[0] = x, t.m[5] = y, t.m[10] = z;
        return t;
    }
    // A turn by `degrees` about the axis (x, y, z), right-handed.
    static Transform Turned(double x, double y, double z, double degrees) {
        const double length = std::sqrt(x * x + y * y + z * z);
        if (!(length > 0))
            return {};
        x /= length, y /= length, z /= length;
        const double a = degrees * std::numbers::pi / 180;
        const double c = std::cos(a), s = std::sin(a), t = 1 - c;
        Transform r;
        r.m = {t * x * x + c,
               t * x * y - s * z,
               t * x * z + s * y,
               0,
               t * x * y + s * z,
               t * y * y + c,
               t * y * z - s * x,
               0,
               t * x * z - s * y,
               t * y * z + s * x,
               t * z * z + c,
               0,
               0,
               0,
               0,
               1};
        return r;
    }
};

// A mesh as its file gives it, before it is placed: corners and lines number its own positions
// from 1.
struct MeshPart {
    std::vector<Vertex> positions;
    Faces faces;
    std::vector<std::pair<int, int>> lines;
};

// The most vertices the placed meshes of one file come to: a scene that places a mesh many times
// over can ask for far more than its bytes hold.
inline constexpr std::size_t mostPlacedVertices = 20'000'000;

// The scene's placings of its parts (nodes, instances, components), counted: a scene whose
// parts place each other over and over, even with nothing in them, is refused past a million.
class PlacingCount {
  public:
    void next();

  private:
    std::size_t count_ = 0;
};

// Adds the mesh to the model where `place` puts it. Throws ExitError past mostPlacedVertices
// or where a position is placed out of range.
void PlaceMesh(const MeshPart& mesh, const Transform& place, Model& model);

}  // namespace trimensa
