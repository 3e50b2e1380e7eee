#include "models/SimplifyModel.h"

#include <algorithm>
#include <cmath>

#include "models/ModelEdges.h"
#include "models/ModelVertices.h"

namespace trimensa {
namespace {

using Indices = TriangleIndices;

// Each face as a fan of triangles, vertex numbers from 0.
Indices Triangles(const Model& model) {
    Indices triangles;
    for (const std::vector<int>& face : model.faces) {
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            triangles.push_back(static_cast<unsigned int>(face[0] - 1));
            triangles.push_back(static_cast<unsigned int>(face[i] - 1));
            triangles.push_back(static_cast<unsigned int>(face[i + 1] - 1));
        }
    }
    return triangles;
}

Model WithTriangles(const Model& drawn, const Indices& triangles, double flatAngleDegrees) {
    Model model = drawn;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        model.faces.push_back({static_cast<int>(triangles[i]) + 1,
                               static_cast<int>(triangles[i + 1]) + 1,
                               static_cast<int>(triangles[i + 2]) + 1});
    }
    AddFaceEdges(model);
    LeaveOutFlatEdges(model, flatAngleDegrees);
    return KeepDrawnVertices(model);
}

}  // namespace

std::optional<SimplifiedModel> SimplifyToFit(const Model& model, double flatAngleDegrees,
                                             const ReduceTriangles& reduce) {
    const Model welded = WeldVertices(model);
    // The lines drawn as they stand are kept whatever the faces become.
    Model drawn;
    drawn.vertices = welded.vertices;
    for (std::size_t i = 0; i < welded.lines.size(); ++i) {
        if (!welded.faceEdge[i])
            drawn.addLine(welded.lines[i].first, welded.lines[i].second, false);
    }
    Indices triangles = Triangles(welded);
    if (triangles.empty() || !FitsFigure(0, drawn.lines.size()))
        return std::nullopt;
    const std::size_t total = triangles.size() / 3;
    // A large model is first brought near the counts once; the search is made on the smaller.
    constexpr std::size_t stepping = 8000;
    if (total > stepping)
        triangles = reduce(triangles, welded.vertices, stepping);
    // The most triangles whose seen edges fit, found by halving. Beyond a few thousand, the
    // triangles of a smooth surface meet at angles near the flat angle, and leaving out their
    // edges would leave it in patches; that many never fit unless the model is mostly flat.
    constexpr std::size_t mostTriangles = 2000;
    std::size_t least = 1;
    std::size_t most = std::min(total, mostTriangles);
    std::optional<SimplifiedModel> best;
    while (least <= most) {
        const std::size_t target = least + (most - least) / 2;
        const Indices reduced = reduce(triangles, welded.vertices, target);
        Model candidate = WithTriangles(drawn, reduced, flatAngleDegrees);
        if (FitsFigure(candidate.vertices.size(), candidate.lines.size())) {
            best = SimplifiedModel{std::move(candidate), target < total, {}};
            best->surface.vertices = welded.vertices;
            for (std::size_t i = 0; i + 2 < reduced.size(); i += 3) {
                best->surface.faces.push_back({static_cast<int>(reduced[i]) + 1,
                                               static_cast<int>(reduced[i + 1]) + 1,
                                               static_cast<int>(reduced[i + 2]) + 1});
            }
            least = target + 1;
        } else {
            most = target - 1;
        }
    }
    return best;
}

}  // namespace trimensa
