#pragma once
// The vertices of a model made fewer without changing what it draws.

#include "models/Model.h"

namespace trimensa {

// One vertex for each position: formats that give every triangle its own corners (STL) or split
// a corner where its normals differ come out joined. Lines and faces follow; lines that become
// the same or fall to a single point are dropped, faces lose their repeated corners.
Model WeldVertices(const Model& model);

// How many vertices some line joins; all of them when the model has no lines.
std::size_t DrawnVertexCount(const Model& model);

// Only the vertices some line joins, in their order, when the model has lines at all (a model
// of points only keeps them). The faces are dropped: their edges are in the lines already.
Model KeepDrawnVertices(const Model& model);

}  // namespace trimensa
