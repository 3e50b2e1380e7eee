#pragma once
// Which model format a file is in, by its content first and its ending where the content does
// not say.

#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

enum class ModelFormat { obj, stl, ply, off, gltf, glb, threeDs, collada, fbx };

// The names of the formats read, for messages: "OBJ, STL, PLY, ...".
std::string ModelFormatNames();

// The format's name in messages ("STL", "glTF").
const char* ModelFormatName(ModelFormat format);

// The file ending the other reader takes the format by ("stl").
const char* ModelFormatEnding(ModelFormat format);

struct Recognised {
    std::optional<ModelFormat> format;
    std::string what;  // when no format: what the file was found to be ("a figure file")
};

Recognised RecogniseModel(std::string_view bytes, const std::string& path);

}  // namespace trimensa
