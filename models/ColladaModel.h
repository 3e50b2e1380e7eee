#pragma once
// COLLADA documents: geometries of sources, vertices and primitives (triangles, polygons of any
// number of corners, lines and their strips and fans), placed by the nodes of the document's
// scene (each node's matrix, moves, turns and scales, its geometries and the library nodes it
// instances), in the document's unit (taken to metres) and with its up axis. Materials, lights,
// cameras, animation and skinning are passed over; a skinned mesh is taken in the pose it is
// modelled in. A zipped document (.zae) is the one its archive's manifest names.

#include <string_view>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

// The model of a COLLADA document: its polygons as faces, its lines as lines. A zipped one is
// inflated by `inflate`. Throws ExitError saying what is wrong.
Model ReadCollada(std::string_view bytes, const Inflate& inflate);

}  // namespace trimensa
