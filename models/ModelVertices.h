#pragma once
// The vertices of a model made fewer without changing what it draws.

#include <cstdint>
#include <cstring>

#include "models/IndexTable.h"
#include "models/Model.h"

namespace trimensa {

// One number for each position: readers whose files give every triangle its own corners (STL)
// number the corners as they come. -0 and 0 are one position.
class PositionNumbers {
  public:
    explicit PositionNumbers(std::vector<Vertex>& vertices, std::size_t expected = 0)
        : vertices_(vertices), table_(expected) {}

    // The vertex number (from 1) of the position, added to the vertices when it is new.
    int numberOf(Vertex position) {
        for (float& c : position)
            c = c == 0 ? 0.0F : c;
        const auto next = static_cast<std::uint32_t>(vertices_.size());
        const std::uint32_t found = table_.findOrAdd(
            HashOf(position), next, [&](std::uint32_t n) { return vertices_[n] == position; },
            [&](std::uint32_t n) { return HashOf(vertices_[n]); });
        if (found == next)
            vertices_.push_back(position);
        return static_cast<int>(found) + 1;
    }

  private:
    static std::uint64_t HashOf(const Vertex& position) {
        std::uint32_t bits[3];
        std::memcpy(bits, position.data(), sizeof bits);
        return IndexTable::Mix((std::uint64_t{bits[0]} << 32 | bits[1]) ^ IndexTable::Mix(bits[2]));
    }

    std::vector<Vertex>& vertices_;
    IndexTable table_;
};

// One vertex for each position: formats that give every triangle its own corners (STL) or split
// a corner where its normals differ come out joined. Lines and faces follow; lines that become
// the same or fall to a single point are dropped, faces lose their repeated corners.
Model WeldVertices(Model model);

// How many vertices some line joins; all of them when the model has no lines.
std::size_t DrawnVertexCount(const Model& model);

// Only the vertices some line joins, in their order, when the model has lines at all (a model
// of points only keeps them). The faces are dropped: their edges are in the lines already.
Model KeepDrawnVertices(Model model);

}  // namespace trimensa
