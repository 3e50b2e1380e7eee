#pragma once
// Models in the formats other than OBJ, read by the Open Asset Import Library.

#include <string>
#include <string_view>

#include "models/Model.h"
#include "models/ModelFormat.h"

namespace trimensa {

// The model of the bytes in that format, every mesh placed where the scene puts it: the faces
// as they stand (polygons are not cut into triangles), their edges as lines, the line
// primitives as lines, one vertex for each position. `path`, when given, is where a glTF text
// file's separate buffers are looked for beside it. The reader runs in a child process for at
// most `seconds` of processor time. Throws ExitError.
Model ReadWithAssimp(std::string_view bytes, const ModelFormat& format,
                     const std::string& path = "", unsigned int seconds = 60);

}  // namespace trimensa
