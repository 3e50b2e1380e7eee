#include "models/SimplifyModel.h"

#include <algorithm>
#include <cmath>

#include "models/ModelEdges.h"
#include "models/ModelVertices.h"

namespace trimensa {
namespace {

using Indices = TriangleIndices;

// Each face as a fan of triangles, vertex numbers from 0.
Indices Triangles(const Faces& faces) {
    Indices triangles;
    triangles.reserve(faces.cornerCount() + faces.cornerCount() / 2);
    for (const std::span<const int> face : faces) {
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            triangles.push_back(static_cast<unsigned int>(face[0] - 1));
            triangles.push_back(static_cast<unsigned int>(face[i] - 1));
            triangles.push_back(static_cast<unsigned int>(face[i + 1] - 1));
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
    Model welded = WeldVertices(std::move(model));
    Indices triangles = Triangles(welded.faces);
    welded.faces.clear();
    // The lines drawn as they stand are kept whatever the faces become; the faces' edges go.
    Model drawn;
    drawn.vertices = std::move(welded.vertices);
    for (std::size_t i = 0; i < welded.lines.size(); ++i) {
        if (!welded.faceEdge[i])
            drawn.addLine(welded.lines[i].first, welded.lines[i].second, false);
    }
    welded = {};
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
