#pragma once
// The readers the command line hands to the importer: every format of the asset library, read
// in a child process, and meshoptimizer's simplifier.

#include "models/ModelReaders.h"
#include "models/assimp/AssimpModel.h"
#include "models/meshopt/MeshoptSimplifier.h"

namespace trimensa {

inline ModelReaders CommandLineReaders() {
    return {ReadWithAssimp, ReduceWithMeshopt};
}

}  // namespace trimensa
