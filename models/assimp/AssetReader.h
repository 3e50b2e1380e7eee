#pragma once
// The reader of the asset library's formats as the command line has it: the helper program
// trimensa-assimp, run in a process of its own for each model, with bounded time and memory.

#include <filesystem>

#include "models/ModelReaders.h"

namespace trimensa {

// The reader that runs the helper program at `program`. A model the program fails on (it
// crashes, takes too long, cannot be started) is refused with one line.
ReadWithLibrary AssetReaderAt(std::filesystem::path program);

}  // namespace trimensa
