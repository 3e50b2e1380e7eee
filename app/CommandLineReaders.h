#pragma once
// The readers the command line hands to the importer: the asset library's formats read by its
// helper program, meshoptimizer's simplifier and zlib's inflater.

#include <filesystem>

#include "files/DataFolder.h"
#include "models/ModelReaders.h"
#include "models/assimp/AssetReader.h"
#include "models/meshopt/MeshoptSimplifier.h"
#include "models/zlib/ZlibInflate.h"

namespace trimensa {

// `assetReader`: the helper program (trimensa-assimp), where the program finds it unless given.
inline ModelReaders CommandLineReaders(
    const std::filesystem::path& assetReader = FindAssetReader()) {
    return {AssetReaderAt(assetReader), ReduceWithMeshopt, ZlibInflate};
}

}  // namespace trimensa
