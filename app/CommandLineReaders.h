#pragma once
// The readers the command line hands to the importer: the asset library's formats read by its
// helper program, and meshoptimizer's simplifier.

#include <filesystem>

#include "files/DataFolder.h"
#include "models/ModelReaders.h"
#include "models/assimp/AssetReader.h"
#include "models/meshopt/MeshoptSimplifier.h"

namespace trimensa {

// `assetReader`: the helper program (trimensa-assimp), where the program finds it unless given.
inline ModelReaders CommandLineReaders(
    const std::filesystem::path& assetReader = FindAssetReader()) {
    return {AssetReaderAt(assetReader), ReduceWithMeshopt};
}

}  // namespace trimensa
