/*
 * Appends a mesh to a model where a matrix puts it, and limits how many placings and vertices a
 * scene may ask for.
 */
#include "models/ModelTransform.h"

#include "text/ExitError.h"

namespace trimensa {

void PlacingCount::next() {
    if (++count_ > 1'000'000)
        throw ExitError{"its scene places its parts more than a million times"};
}

void PlaceMesh(const MeshPart& mesh, const Transform& place, Model& model) {
    // Checked before anything is added; the subtraction needs a model that holds no more than
    // mostPlacedVertices on entry.
    if (mesh.positions.size() > mostPlacedVertices - model.vertices.size())
        throw ExitError{"its scene places more than " + std::to_string(mostPlacedVertices) +
                        " vertices"};
    // Corners count from 1: with 8 vertices already in the model, corner 1 becomes 9, the first
    // one added here.
    const auto first = static_cast<int>(model.vertices.size());
    for (const Vertex& p : mesh.positions) {
        const std::array<double, 3> placed = place.apply({p[0], p[1], p[2]});
        const Vertex v{static_cast<float>(placed[0]), static_cast<float>(placed[1]),
                       static_cast<float>(placed[2])};
        // Tested after narrowing, since a finite double such as 1e300 is infinite as a float.
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
            throw ExitError{"a vertex placed by its scene is not a finite number"};
        model.vertices.push_back(v);
    }
    for (std::span<const int> face : mesh.faces) {
        for (int corner : face)
            model.faces.addCorner(first + corner);
        model.faces.close();
    }
    for (const auto& [from, to] : mesh.lines)
        model.addLine(first + from, first + to, false);
}

}  // namespace trimensa
