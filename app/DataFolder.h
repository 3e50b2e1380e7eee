#pragma once
// Where the program finds its help files and sample figures.

#include <filesystem>
#include <optional>

namespace trimensa {

// The first of: $TRIMENSA_DATA; for a program run from its build folder, the source tree's data
// folder named in the file "trimensa-data" beside the executable; ../share/trimensa beside the
// executable (an installed program, wherever its prefix is); trimensa/ in each folder of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share). A folder that does not exist is passed
// over.
std::optional<std::filesystem::path> FindDataFolder();

}  // namespace trimensa
