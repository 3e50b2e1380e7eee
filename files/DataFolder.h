#pragma once
// Where the program finds its help files and sample figures, and its helper programs.

#include <filesystem>
#include <optional>

namespace trimensa {

// The folder of the running executable; empty when it cannot be known.
std::filesystem::path ExecutableFolder();

// The first of: $TRIMENSA_DATA; for a program run from its build folder, the source tree's data
// folder named in the file "trimensa-data" beside the executable; ../share/trimensa beside the
// executable (an installed program, wherever its prefix is); trimensa/ in each folder of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share). A folder that does not exist is passed
// over.
std::optional<std::filesystem::path> FindDataFolder();

// The helper program that reads the asset library's formats (trimensa-assimp), from known places
// only, the first of: $TRIMENSA_ASSET_READER when it is an absolute path; beside the executable
// (a build folder); ../libexec/trimensa beside the executable (an installed program). When none
// is there, the one beside the executable: an import that needs it says it is missing. Empty
// when the executable's folder is not known (no /proc/self/exe) or $TRIMENSA_ASSET_READER is
// relative: nothing is run from the working folder.
std::filesystem::path FindAssetReader();

}  // namespace trimensa
