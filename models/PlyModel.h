#pragma once
// PLY models: a text header of elements and their properties, then the elements as text or as
// binary numbers of either byte order. The vertices' x, y and z, the faces' lists of vertex
// indices and the edges' two vertices are read; every other element and property is passed over.

#include <string_view>

#include "models/Model.h"

namespace trimensa {

// The model of a PLY file: its faces and its edges as lines, one vertex for each
// position. Throws ExitError saying what is wrong.
Model ReadPly(std::string_view bytes);

}  // namespace trimensa
