#pragma once
// 3MF packages: a zip archive whose model part (named by its relationships, 3D/3dmodel.model
// by default) is XML of objects (meshes of vertices and triangles, or components that place
// other objects, perhaps in other parts of the package) and the build's items that place them.
// A figure takes every item's objects where their transforms put them, in millimetres (the
// format's own unit when a file does not say another). Attributes of the format's extensions
// (a production package's UUIDs) are passed over; materials and colours too.

#include <string_view>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

// The model of a 3MF package: its triangles as faces. Its deflated parts are inflated by
// `inflate`; without it such a package is refused. Throws ExitError saying what is wrong.
Model ReadThreeMf(std::string_view bytes, const Inflate& inflate);

}  // namespace trimensa
