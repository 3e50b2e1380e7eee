#pragma once
// The lines a person sees on a model: each edge of a face once, and none between two faces that
// lie in one plane side by side (the diagonals of a triangulated square, the inside of a flat CAD
// face).

#include <cstdint>

#include "models/Model.h"

namespace trimensa {

// The two vertex numbers of a line, whichever way round, as one key.
inline std::uint64_t EdgeKey(int from, int to) {
    const auto a = static_cast<std::uint64_t>(static_cast<std::uint32_t>(from));
    const auto b = static_cast<std::uint64_t>(static_cast<std::uint32_t>(to));
    return a < b ? a << 32 | b : b << 32 | a;
}

// Adds the edges of every face as lines, each edge once, whichever way round, and none that a
// line already joins.
void AddFaceEdges(Model& model);

// Leaves out every face edge shared by exactly two triangles that lie side by side in one plane:
// their planes meet at less than `flatAngleDegrees` and their third corners lie on opposite
// sides of the edge (whichever way each is wound; two triangles over one another, as the two
// sides of a double-sided face are, are not flat). Edges on a border, on a crease, of a polygon
// of four or more corners, and lines drawn as they stand are kept. 0 keeps all.
void LeaveOutFlatEdges(Model& model, double flatAngleDegrees);

}  // namespace trimensa
