#include "models/ModelEdges.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace trimensa {
namespace {

using Edge = std::pair<int, int>;

Edge Unordered(int from, int to) {
    return {std::min(from, to), std::max(from, to)};
}

std::array<double, 3> UnitNormal(const Model& model, const std::vector<int>& triangle) {
    const Vertex& a = model.vertices[triangle[0] - 1];
    const Vertex& b = model.vertices[triangle[1] - 1];
    const Vertex& c = model.vertices[triangle[2] - 1];
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    std::array<double, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                               u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0) || !std::isfinite(length))
        return {0, 0, 0};
    for (double& component : n)
        component /= length;
    return n;
}

bool IsTriangle(const Model& model, const std::vector<int>& face) {
    if (face.size() != 3 || face[0] == face[1] || face[1] == face[2] || face[0] == face[2])
        return false;
    const int count = static_cast<int>(model.vertices.size());
    return std::all_of(face.begin(), face.end(), [&](int n) { return n >= 1 && n <= count; });
}

}  // namespace

void AddFaceEdges(Model& model) {
    std::set<Edge> drawn;
    for (const auto& [from, to] : model.lines)
        drawn.insert(Unordered(from, to));
    for (const std::vector<int>& face : model.faces) {
        for (std::size_t i = 0; i < face.size(); ++i) {
            const int from = face[i];
            const int to = face[(i + 1) % face.size()];
            if (from != to && drawn.insert(Unordered(from, to)).second)
                model.addLine(from, to, true);
        }
    }
}

void LeaveOutFlatEdges(Model& model, double flatAngleDegrees) {
    if (!(flatAngleDegrees > 0))
        return;
    // The faces along each edge: the triangles' normals, or none for a polygon (whose edges
    // always stay) and for a triangle without a plane.
    struct Along {
        int faces = 0;
        std::vector<std::array<double, 3>> normals;
    };
    std::map<Edge, Along> edges;
    for (const std::vector<int>& face : model.faces) {
        const bool triangle = IsTriangle(model, face);
        const std::array<double, 3> normal =
            triangle ? UnitNormal(model, face) : std::array<double, 3>{0, 0, 0};
        const bool planar = normal != std::array<double, 3>{0, 0, 0};
        for (std::size_t i = 0; i < face.size(); ++i) {
            const int from = face[i];
            const int to = face[(i + 1) % face.size()];
            if (from == to)
                continue;
            Along& along = edges[Unordered(from, to)];
            ++along.faces;
            if (planar)
                along.normals.push_back(normal);
        }
    }
    const double leastCosine = std::cos(flatAngleDegrees * std::numbers::pi / 180);
    Model kept;
    kept.vertices = std::move(model.vertices);
    kept.faces = std::move(model.faces);
    for (std::size_t i = 0; i < model.lines.size(); ++i) {
        const auto [from, to] = model.lines[i];
        if (model.faceEdge[i]) {
            const auto found = edges.find(Unordered(from, to));
            if (found != edges.end() && found->second.faces == 2 &&
                found->second.normals.size() == 2) {
                const auto& [a, b] = std::pair(found->second.normals[0], found->second.normals[1]);
                const double cosine = std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
                if (cosine > leastCosine)
                    continue;
            }
        }
        kept.addLine(from, to, model.faceEdge[i]);
    }
    model = std::move(kept);
}

}  // namespace trimensa
