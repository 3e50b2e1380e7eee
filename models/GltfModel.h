#pragma once
// glTF 2.0 models, as JSON text (.gltf) or binary (.glb): every mesh of the scene placed where
// its nodes put it, triangles as faces and lines as lines. Buffers come from the GLB's binary
// chunk, from data: URIs, or from files beside the model, found in its folder and nowhere else.

#include <string>
#include <string_view>

#include "models/Model.h"

namespace trimensa {

bool IsGlb(std::string_view bytes);

// The model of a glTF or GLB file. `file` is the file the bytes came from ("" when none: then a
// buffer in a file of its own cannot be read). Throws ExitError saying what is wrong.
Model ReadGltf(std::string_view bytes, const std::string& file);

}  // namespace trimensa
