#pragma once
// AMF documents, plain or in a zip archive: objects of vertices and volumes of triangles, placed
// by the document's constellations (each instance's moves and its turns about x, y and z) or,
// with none, as they stand; in millimetres (the format's own unit when a file does not say
// another). Colours, materials and textures are passed over.

#include <string_view>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

// The model of an AMF document: its triangles as faces. A zipped document is inflated by
// `inflate`. Throws ExitError saying what is wrong.
Model ReadAmf(std::string_view bytes, const Inflate& inflate);

}  // namespace trimensa
