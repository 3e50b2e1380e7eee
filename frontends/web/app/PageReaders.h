#pragma once
// The readers the page hands to the importer, in the page's import worker (ImportWorker.cpp):
// the program's own readers of every format need only an inflater, npm fflate's synchronous
// one, and the simplifier is npm meshoptimizer at the version the command line links, run in
// the importer's own order of passes (models/ReduceInPasses), so that a model gives the page
// the figure it gives the command line. The worker's script (page/trimensa-import.js) loads
// both before the first import.

#include "models/ModelReaders.h"

namespace trimensa {

ModelReaders PageReaders();

}  // namespace trimensa
