#pragma once
// The lines a person sees on a model: each edge of a face once, and none between two faces that
// lie in one plane (the diagonals of a triangulated square, the inside of a flat CAD face).

#include "models/Model.h"

namespace trimensa {

// Adds the edges of every face as lines, each edge once, whichever way round, and none that a
// line already joins.
void AddFaceEdges(Model& model);

// Leaves out every face edge shared by exactly two triangles whose planes meet at less than
// `flatAngleDegrees` (whichever way each triangle is wound). Edges on a border, on a crease,
// of a polygon of four or more corners, and lines drawn as they stand are kept. 0 keeps all.
void LeaveOutFlatEdges(Model& model, double flatAngleDegrees);

}  // namespace trimensa
