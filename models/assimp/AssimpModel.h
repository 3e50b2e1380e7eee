#pragma once
// Models in the formats of the Open Asset Import Library (3DS, COLLADA, FBX, 3MF, AMF), read by
// the library in the helper program trimensa-assimp, which the importer runs for each such
// model (AssetReader.h): the program itself never loads the library.

#include <string_view>

#include "models/Model.h"

namespace trimensa {

// The model of the bytes, in the format of that ending ("3ds"), every mesh placed where the
// scene puts it, in the file's own coordinates (the library's own turns to y up undone), with
// the up axis the file states: the faces as they stand (polygons are not cut into triangles)
// and the line primitives as lines. The library opens no file: whatever a model names beside
// it is not read. Throws ExitError.
Model ReadWithAssimp(std::string_view bytes, std::string_view ending);

}  // namespace trimensa
