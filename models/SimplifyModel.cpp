#include "models/SimplifyModel.h"

#include <algorithm>
#include <cmath>

#include "models/ModelEdges.h"
#include "models/ModelVertices.h"

namespace trimensa {
namespace {

using Indices = TriangleIndices;

// Each face as a fan of triangles over the vertices as `renumbered` numbers them, from 0; a
// triangle that falls to a line or a point is left out.
Indices Triangles(const Faces& faces, const std::vector<int>& renumbered) {
    Indices triangles;
    triangles.reserve(faces.cornerCount() + faces.cornerCount() / 2);
    for (const std::span<const int> face : faces) {
        const int a = renumbered[face[0]];
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            const int b = renumbered[face[i]];
            const int c = renumbered[face[i + 1]];
            if (a == b || b == c || a == c)
                continue;
            for (const int corner : {a, b, c})
                triangles.push_back(static_cast<unsigned int>(corner - 1));
        }
    }
    return triangles;
}

Model WithTriangles(const Model& drawn, const Indices& triangles, double flatAngleDegrees) {
    Model model;
    model.vertices = drawn.vertices;
    model.lines = drawn.lines;
    model.faceEdge = drawn.faceEdge;
    model.faces.reserve(triangles.size() / 3, triangles.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner)
            model.faces.addCorner(static_cast<int>(triangles[i + corner]) + 1);
        model.faces.close();
    }
    AddFaceEdges(model);
    LeaveOutFlatEdges(model, flatAngleDegrees);
    return KeepDrawnVertices(std::move(model));
}

// Only the vertices the triangles or the lines use, so that each reduction of the search works
// on the few thousand the triangles left have, not on the model's millions.
void KeepUsedVertices(Model& drawn, Indices& triangles) {
    std::vector<unsigned int> renumbered(drawn.vertices.size(), 0);
    for (const unsigned int n : triangles)
        renumbered[n] = 1;
    for (const auto& [from, to] : drawn.lines)
        renumbered[from - 1] = renumbered[to - 1] = 1;
    unsigned int kept = 0;
    for (std::size_t n = 0; n < drawn.vertices.size(); ++n) {
        if (renumbered[n] != 0) {
            drawn.vertices[kept] = drawn.vertices[n];
            renumbered[n] = ++kept;
        }
    }
    drawn.vertices.resize(kept);
    drawn.vertices.shrink_to_fit();
    for (unsigned int& n : triangles)
        n = renumbered[n] - 1;
    for (auto& [from, to] : drawn.lines) {
        from = static_cast<int>(renumbered[from - 1]);
        to = static_cast<int>(renumbered[to - 1]);
    }
}

}  // namespace

std::optional<SimplifiedModel> SimplifyToFit(Model model, double flatAngleDegrees,
                                             const ReduceTriangles& reduce) {
    // One vertex for each position, the faces as triangles of them, and the lines drawn as they
    // stand, which are kept whatever the faces become; the faces' edges go. The model itself is
    // let go as it is taken apart, so that a large one is not in memory twice.
    Model drawn;
    drawn.vertices.reserve(model.vertices.size());
    std::vector<int> renumbered(model.vertices.size() + 1, 0);
    {
        PositionNumbers numbers(drawn.vertices, model.vertices.size());
        for (std::size_t i = 0; i < model.vertices.size(); ++i)
            renumbered[i + 1] = numbers.numberOf(model.vertices[i]);
    }
    model.vertices = {};
    for (std::size_t i = 0; i < model.lines.size(); ++i) {
        const int from = renumbered[model.lines[i].first];
        const int to = renumbered[model.lines[i].second];
        if (!model.faceEdge[i] && from != to)
            drawn.addLine(from, to, false);
    }
    model.lines = {};
    model.faceEdge = {};
    Indices triangles = Triangles(model.faces, renumbered);
    model = {};
    renumbered = {};
    if (triangles.empty() || !FitsFigure(0, drawn.lines.size()))
        return std::nullopt;
    const std::size_t total = triangles.size() / 3;
    // A large model is first brought near the counts once; the search is made on the smaller.
    constexpr std::size_t stepping = 8000;
    if (total > stepping) {
        triangles = reduce(triangles, drawn.vertices, stepping);
        KeepUsedVertices(drawn, triangles);
    }
    // The most triangles whose seen edges fit, found by halving. Beyond a few thousand, the
    // triangles of a smooth surface meet at angles near the flat angle, and leaving out their
    // edges would leave it in patches; that many never fit unless the model is mostly flat.
    constexpr std::size_t mostTriangles = 2000;
    std::size_t least = 1;
    std::size_t most = std::min(total, mostTriangles);
    std::optional<SimplifiedModel> best;
    while (least <= most) {
        const std::size_t target = least + (most - least) / 2;
        const Indices reduced = reduce(triangles, drawn.vertices, target);
        Model candidate = WithTriangles(drawn, reduced, flatAngleDegrees);
        if (FitsFigure(candidate.vertices.size(), candidate.lines.size())) {
            best = SimplifiedModel{std::move(candidate), target < total, {}};
            best->surface.vertices = drawn.vertices;
            for (std::size_t i = 0; i + 2 < reduced.size(); i += 3) {
                for (std::size_t corner = 0; corner < 3; ++corner)
                    best->surface.faces.addCorner(static_cast<int>(reduced[i + corner]) + 1);
                best->surface.faces.close();
            }
            least = target + 1;
        } else {
            most = target - 1;
        }
    }
    return best;
}

}  // namespace trimensa
