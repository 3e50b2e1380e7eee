/*
 * Renumbers a model's vertices and carries the new numbers into its lines. Tables indexed by
 * vertex number have one slot more than there are vertices, because the numbers start at 1 and
 * slot 0 stays unused. faceEdge runs parallel to lines, so whatever drops or moves a line must do
 * the same to its flag.
 */
#include "models/ModelVertices.h"

#include <algorithm>

#include "models/ModelEdges.h"

namespace trimensa {

Model WeldVertices(Model model) {
    std::vector<Vertex> welded;
    std::vector<int> renumbered(model.vertices.size() + 1, 0);
    {
        // The numbering holds a reference to welded, so it ends with this block, before welded is
        // moved from. Positions A, B, A give renumbered {0, 1, 2, 1}.
        PositionNumbers numbers(welded, model.vertices.size());
        for (std::size_t i = 0; i < model.vertices.size(); ++i)
            renumbered[i + 1] = numbers.numberOf(model.vertices[i]);
    }
    model.vertices = std::move(welded);
    // The first line between each two points stays, and none that falls to a point.
    IndexTable drawn(model.lines.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < model.lines.size(); ++i) {
        const int from = renumbered[model.lines[i].first];
        const int to = renumbered[model.lines[i].second];
        if (from == to)
            continue;
        const std::uint64_t key = EdgeKey(from, to);
        const auto next = static_cast<std::uint32_t>(kept);
        auto lineKey = [&](std::uint32_t n) {
            return EdgeKey(model.lines[n].first, model.lines[n].second);
        };
        if (drawn.findOrAdd(
                IndexTable::Mix(key), next, [&](std::uint32_t n) { return lineKey(n) == key; },
                [&](std::uint32_t n) { return IndexTable::Mix(lineKey(n)); }) != next)
            continue;
        // kept never passes i, so no line still to be read is overwritten.
        model.lines[kept] = {from, to};
        model.faceEdge[kept] = model.faceEdge[i];
        ++kept;
    }
    model.lines.resize(kept);
    model.faceEdge.resize(kept);
    // The faces renumbered, each without the corners it repeats in a row.
    Faces faces;
    faces.reserve(model.faces.size(), model.faces.cornerCount());
    for (const std::span<const int> face : model.faces) {
        for (const int n : face)
            faces.addCorner(renumbered[n]);
        faces.closeWithoutRepeats();
    }
    model.faces = std::move(faces);
    return model;
}

std::size_t DrawnVertexCount(const Model& model) {
    if (model.lines.empty())
        return model.vertices.size();
    // Marked rather than counted on the way, so that a vertex where several lines meet counts
    // once.
    std::vector<bool> drawn(model.vertices.size() + 1, false);
    for (const auto& [from, to] : model.lines)
        drawn[from] = drawn[to] = true;
    return static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), true));
}

Model KeepDrawnVertices(Model model) {
    model.faces.clear();
    if (model.lines.empty())
        return model;
    std::vector<int> renumbered(model.vertices.size() + 1, 0);
    for (const auto& [from, to] : model.lines)
        renumbered[from] = renumbered[to] = 1;
    std::size_t kept = 0;
    for (std::size_t n = 1; n <= model.vertices.size(); ++n) {
        if (renumbered[n] != 0) {
            model.vertices[kept++] = model.vertices[n - 1];
            renumbered[n] = static_cast<int>(kept);
        }
    }
    model.vertices.resize(kept);
    for (auto& [from, to] : model.lines) {
        from = renumbered[from];
        to = renumbered[to];
    }
    return model;
}

}  // namespace trimensa
