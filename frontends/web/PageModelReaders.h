#pragma once
// The page's readers of the model formats it has no C++ reader for, and its simplifier: the
// JavaScript libraries made for the job (three's loaders, meshoptimizer's simplifier), which the
// page loads when a model is opened (page/trimensa-readers.js). Plain bytes and numbers cross
// here; the importer's own types are put together on the other side
// (frontends/web/app/PageReaders).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimensa {

// The model in the bytes, in the format of that file ending ("3ds", "dae", "fbx", "3mf", "amf"),
// packed as the importer reads a reader's model ('M' ...), or 'E' and what is wrong with it.
std::string ReadModelInPage(std::string_view ending, std::string_view bytes);

// About `target` of the triangles (vertex numbers from 0, three a triangle) over the positions
// (x, y, z a vertex), keeping the surface's shape; nothing when the simplifier is not there.
std::optional<std::vector<unsigned int>> ReduceTrianglesInPage(
    const std::vector<unsigned int>& triangles, const float* positions, std::size_t vertices,
    std::size_t target);

}  // namespace trimensa
