#pragma once
// The reader seam: what an import takes from the program that runs it. The readers that need a
// third-party library or a child process live outside the importer's own library
// (models/assimp, models/meshopt) and are handed in, so that every program (the command line,
// the page) imports through the same ImportModel with the readers it has.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Model.h"

namespace trimensa {

struct ModelFormat;

// Reads a model in a format of the asset library: the bytes, their format, the file they came
// from ("" when none; a glTF text file's separate buffers are found beside it) and the processor
// seconds it may take. Its model has every face's edges as lines and one vertex for each
// position. Throws ExitError saying what is wrong, without naming the file.
using ReadWithLibrary = std::function<Model(std::string_view bytes, const ModelFormat& format,
                                            const std::string& file, unsigned int seconds)>;

// Triangles as vertex numbers from 0, three to a triangle.
using TriangleIndices = std::vector<unsigned int>;

// About `target` of the triangles, keeping the surface's shape (its outline and borders).
using ReduceTriangles = std::function<TriangleIndices(
    const TriangleIndices& triangles, const std::vector<Vertex>& vertices, std::size_t target)>;

// Inflates deflate data: with `zlibWrapped` the RFC 1950 form (FBX's arrays), else raw
// RFC 1951 (a zip's entries). At most `limit` bytes come out: past that, or on damaged
// data, it throws ExitError saying so in the program's own words.
using Inflate =
    std::function<std::string(std::string_view compressed, bool zlibWrapped, std::size_t limit)>;

struct ModelReaders {
    ReadWithLibrary assetLibrary;     // empty: no format of the asset library is read
    ReduceTriangles reduceTriangles;  // empty: a model too large is refused, not simplified
    Inflate inflate;  // empty: a compressed model (3MF, zipped AMF, FBX arrays) is refused
};

}  // namespace trimensa
