#pragma once
// A snapshot as the two files of the scripted-run interface: name.json and name.png.

#include <filesystem>
#include <string>

#include "frontends/script/Snapshot.h"

namespace trimensa {

class Console;

std::string SnapshotJson(const Snapshot& snapshot);

// Writes name.json and name.png into the folder; false when a file cannot be written.
[[nodiscard]] bool WriteSnapshotFiles(const std::filesystem::path& folder, const std::string& name,
                                      const Snapshot& snapshot, const Console& console);

}  // namespace trimensa
