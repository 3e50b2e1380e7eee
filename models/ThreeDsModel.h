#pragma once
// 3DS models: a tree of chunks, each a 16-bit id and a 32-bit length that counts its own six
// bytes. The editor's chunk holds named objects; an object's triangle mesh holds its vertices
// and its triangles. A 3DS file stores the vertices where the scene has them (the mesh's own
// axes are only what the editor turns it by next), so they are taken as they stand; lights,
// cameras, materials and the keyframer's animation are passed over.

#include <string_view>

#include "models/Model.h"

namespace trimensa {

// The model of a 3DS file: every object's triangles, one vertex for each position. Throws
// ExitError saying what is wrong.
Model ReadThreeDs(std::string_view bytes);

}  // namespace trimensa
