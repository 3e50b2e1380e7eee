#include "models/ModelVertices.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace trimensa {
namespace {

struct PositionHash {
    std::size_t operator()(const Vertex& v) const {
        std::uint32_t bits[3];
        std::memcpy(bits, v.data(), sizeof bits);
        // 64-bit FNV-1a, whatever the size of size_t (the page's is 32 bits).
        std::uint64_t hash = 1469598103934665603ULL;
        for (std::uint32_t b : bits)
            hash = (hash ^ b) * 1099511628211ULL;
        return static_cast<std::size_t>(hash);
    }
};

// -0 and 0 are one position.
Vertex Canonical(Vertex v) {
    for (float& c : v)
        c = c == 0 ? 0.0F : c;
    return v;
}

}  // namespace

Model WeldVertices(const Model& model) {
    Model welded;
    std::unordered_map<Vertex, int, PositionHash> numberOf;
    std::vector<int> renumbered(model.vertices.size() + 1, 0);
    for (std::size_t i = 0; i < model.vertices.size(); ++i) {
        const Vertex position = Canonical(model.vertices[i]);
        const auto [found, added] =
            numberOf.try_emplace(position, static_cast<int>(welded.vertices.size()) + 1);
        if (added)
            welded.vertices.push_back(model.vertices[i]);
        renumbered[i + 1] = found->second;
    }
    // The first line between each two points stays: found by sorting the lines by the points
    // they join (eight bytes a line, where a set would take six times that).
    std::vector<std::uint64_t> joined(model.lines.size());
    for (std::size_t i = 0; i < model.lines.size(); ++i) {
        const auto from = static_cast<std::uint64_t>(renumbered[model.lines[i].first]);
        const auto to = static_cast<std::uint64_t>(renumbered[model.lines[i].second]);
        joined[i] = std::min(from, to) << 32 | std::max(from, to);
    }
    std::vector<std::uint32_t> order(joined.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return joined[a] < joined[b]; });
    std::vector<bool> kept(joined.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::uint64_t key = joined[order[i]];
        const bool point = (key >> 32) == (key & 0xFFFFFFFF);
        kept[order[i]] = !point && (i == 0 || joined[order[i - 1]] != key);
    }
    order = {};
    for (std::size_t i = 0; i < model.lines.size(); ++i) {
        if (kept[i])
            welded.addLine(renumbered[model.lines[i].first], renumbered[model.lines[i].second],
                           model.faceEdge[i]);
    }
    for (const std::vector<int>& face : model.faces) {
        std::vector<int> corners;
        for (int n : face) {
            const int corner = renumbered[n];
            if (corners.empty() || corners.back() != corner)
                corners.push_back(corner);
        }
        while (corners.size() > 1 && corners.front() == corners.back())
            corners.pop_back();
        if (corners.size() >= 3)
            welded.faces.push_back(std::move(corners));
    }
    return welded;
}

std::size_t DrawnVertexCount(const Model& model) {
    if (model.lines.empty())
        return model.vertices.size();
    std::vector<bool> drawn(model.vertices.size() + 1, false);
    for (const auto& [from, to] : model.lines)
        drawn[from] = drawn[to] = true;
    return static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), true));
}

Model KeepDrawnVertices(const Model& model) {
    if (model.lines.empty()) {
        Model points;
        points.vertices = model.vertices;
        return points;
    }
    std::vector<int> renumbered(model.vertices.size() + 1, 0);
    for (const auto& [from, to] : model.lines)
        renumbered[from] = renumbered[to] = 1;
    Model kept;
    for (std::size_t n = 1; n <= model.vertices.size(); ++n) {
        if (renumbered[n] != 0) {
            kept.vertices.push_back(model.vertices[n - 1]);
            renumbered[n] = static_cast<int>(kept.vertices.size());
        }
    }
    for (std::size_t i = 0; i < model.lines.size(); ++i)
        kept.addLine(renumbered[model.lines[i].first], renumbered[model.lines[i].second],
                     model.faceEdge[i]);
    return kept;
}

}  // namespace trimensa
