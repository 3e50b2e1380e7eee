#pragma once
// STL models, binary (an 80-byte header, the count of triangles, 50 bytes for each) and text
// ("solid", its facets' "vertex x y z" lines, "endsolid"). Every triangle gives its own corners;
// they are numbered as they come, one vertex for each position.

#include <string_view>

#include "models/Model.h"

namespace trimensa {

// Whether the bytes are a binary STL file: its count of triangles fits its size.
bool IsBinaryStl(std::string_view bytes);

// The model of an STL file: its faces (the importer takes their edges). Throws ExitError saying
// what is wrong.
Model ReadStl(std::string_view bytes);

}  // namespace trimensa
