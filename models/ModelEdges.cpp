#include "models/ModelEdges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "models/IndexTable.h"

namespace trimensa {
namespace {

using Vector = std::array<double, 3>;

Vector Minus(const Vertex& a, const Vertex& b) {
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}

double Dot(const Vector& u, const Vector& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

Vector Cross(const Vector& u, const Vector& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// A triangle of three different vertices that the model has, with a plane.
bool IsPlanarTriangle(const Model& model, std::span<const int> face) {
    if (face.size() != 3 || face[0] == face[1] || face[1] == face[2] || face[0] == face[2])
        return false;
    const int count = static_cast<int>(model.vertices.size());
    if (!std::all_of(face.begin(), face.end(), [&](int n) { return n >= 1 && n <= count; }))
        return false;
    const Vertex& a = model.vertices[face[0] - 1];
    const Vector n =
        Cross(Minus(model.vertices[face[1] - 1], a), Minus(model.vertices[face[2] - 1], a));
    const double length = std::sqrt(Dot(n, n));
    return length > 0 && std::isfinite(length);
}

// One face's side of an edge: the face, and the corner of a triangle that is not on the edge
// (0 for a polygon, whose edges always stay).
struct Side {
    std::uint64_t edge;
    std::uint32_t face;
    std::int32_t third;
};

// Whether the two triangles along the edge a-b, with the third corners c and d, lie side by side
// in one plane.
bool Flat(const Model& model, int a, int b, int c, int d, double leastCosine) {
    const Vertex& pa = model.vertices[a - 1];
    const Vector edge = Minus(model.vertices[b - 1], pa);
    const Vector toC = Minus(model.vertices[c - 1], pa);
    const Vector toD = Minus(model.vertices[d - 1], pa);
    const Vector n1 = Cross(edge, toC);
    const Vector n2 = Cross(edge, toD);
    const double lengths = std::sqrt(Dot(n1, n1) * Dot(n2, n2));
    if (!(lengths > 0) || !std::isfinite(lengths))
        return false;
    // The normals are both taken across the edge the same way round: for two triangles on
    // opposite sides of the edge in one plane they point opposite ways, for two triangles
    // folded over one another the same way.
    return -Dot(n1, n2) / lengths > leastCosine;
}

}  // namespace

void AddFaceEdges(Model& model) {
    IndexTable drawn(model.lines.size() + model.faces.cornerCount() / 2);
    auto lineKey = [&](std::uint32_t n) {
        return EdgeKey(model.lines[n].first, model.lines[n].second);
    };
    auto lineHash = [&](std::uint32_t n) { return IndexTable::Mix(lineKey(n)); };
    for (std::size_t i = 0; i < model.lines.size(); ++i) {
        const std::uint64_t key = lineKey(static_cast<std::uint32_t>(i));
        drawn.findOrAdd(
            IndexTable::Mix(key), static_cast<std::uint32_t>(i),
            [&](std::uint32_t n) { return lineKey(n) == key; }, lineHash);
    }
    for (const std::span<const int> face : model.faces) {
        for (std::size_t i = 0; i < face.size(); ++i) {
            const int from = face[i];
            const int to = face[(i + 1) % face.size()];
            if (from == to)
                continue;
            const std::uint64_t key = EdgeKey(from, to);
            const auto next = static_cast<std::uint32_t>(model.lines.size());
            if (drawn.findOrAdd(
                    IndexTable::Mix(key), next, [&](std::uint32_t n) { return lineKey(n) == key; },
                    lineHash) == next)
                model.addLine(from, to, true);
        }
    }
}

void LeaveOutFlatEdges(Model& model, double flatAngleDegrees) {
    if (!(flatAngleDegrees > 0) || model.faces.empty())
        return;
    std::vector<Side> sides;
    sides.reserve(model.faces.cornerCount());
    for (std::size_t f = 0; f < model.faces.size(); ++f) {
        const std::span<const int> face = model.faces[f];
        const bool triangle = IsPlanarTriangle(model, face);
        for (std::size_t i = 0; i < face.size(); ++i) {
            const int from = face[i];
            const int to = face[(i + 1) % face.size()];
            if (from != to)
                sides.push_back({EdgeKey(from, to), static_cast<std::uint32_t>(f),
                                 triangle ? face[(i + 2) % 3] : 0});
        }
    }
    std::sort(sides.begin(), sides.end(),
              [](const Side& a, const Side& b) { return a.edge < b.edge; });
    const double leastCosine = std::cos(flatAngleDegrees * std::numbers::pi / 180);
    std::vector<std::uint64_t> flat;
    for (std::size_t i = 0; i < sides.size();) {
        std::size_t end = i + 1;
        while (end < sides.size() && sides[end].edge == sides[i].edge)
            ++end;
        if (end - i == 2 && sides[i].third != 0 && sides[i + 1].third != 0) {
            const int a = static_cast<int>(sides[i].edge >> 32);
            const int b = static_cast<int>(sides[i].edge & 0xFFFFFFFF);
            if (Flat(model, a, b, sides[i].third, sides[i + 1].third, leastCosine))
                flat.push_back(sides[i].edge);
        }
        i = end;
    }
    sides = {};
    if (flat.empty())
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < model.lines.size(); ++i) {
        const auto [from, to] = model.lines[i];
        if (model.faceEdge[i] && std::binary_search(flat.begin(), flat.end(), EdgeKey(from, to)))
            continue;
        model.lines[kept] = model.lines[i];
        model.faceEdge[kept] = model.faceEdge[i];
        ++kept;
    }
    model.lines.resize(kept);
    model.faceEdge.resize(kept);
}

}  // namespace trimensa
