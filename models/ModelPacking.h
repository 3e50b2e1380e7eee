#pragma once
// A model as bytes, to cross from a reader in another process (the asset library's helper
// program) or in the page's JavaScript to the importer: 'M', the up axis the file states, the
// vertices, the faces, the lines; or 'E' and what is wrong.

#include <string>
#include <string_view>

#include "models/Model.h"

namespace trimensa {

std::string PackedModel(const Model& model);
std::string PackedError(std::string_view message);

// The model the bytes hold, every count and vertex number checked against what is there, one
// vertex for each position. Throws ExitError: the message packed, or `damaged` when the bytes
// are not what PackedModel gives.
Model UnpackedModel(std::string_view bytes, const std::string& damaged);

}  // namespace trimensa
