#pragma once
// FBX models, binary and ASCII: a tree of named nodes, each with a list of values (numbers,
// texts, arrays of numbers, in the binary form arrays perhaps deflated) and nodes inside it. A
// figure takes each mesh's vertices and polygons (a polygon's last corner written as -(i + 1)),
// each model node's own turn, scale and move and those of the nodes above it, and the up axis
// of the file's global settings; materials, animation, skinning and every other node are passed
// over. ASCII files of version 6 (the mesh inside its model, nodes connected by name) and of
// version 7 (meshes and models apart, connected by number) are both read.

#include <string_view>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

// The model of an FBX file: its polygons as faces, one vertex for each position. A binary
// file's deflated arrays are inflated by `inflate`; without it such a file is refused. Throws
// ExitError saying what is wrong.
Model ReadFbx(std::string_view bytes, const Inflate& inflate);

}  // namespace trimensa
