#pragma once
// A snapshot as the two files of the scripted-run interface: name.json and name.png. The pair is
// whole or not there: both are written and on the disk before either takes its place.

#include <filesystem>
#include <string>

#include "frontends/script/Snapshot.h"
#include "storage/FileSystem.h"

namespace trimensa {

class Console;

std::string SnapshotJson(const Snapshot& snapshot);

// Writes name.json and name.png into the folder; false when a file cannot be written, and then
// an old pair of that name stays as it was, or (when only one of the new could be put in place)
// neither file is left.
[[nodiscard]] bool WriteSnapshotFiles(const std::filesystem::path& folder, const std::string& name,
                                      const Snapshot& snapshot, const Console& console);
// The same through given file layers, one for each file (a test's, that fail on purpose).
[[nodiscard]] bool WriteSnapshotFiles(const std::filesystem::path& folder, const std::string& name,
                                      const Snapshot& snapshot, const Console& console,
                                      FileSystem& jsonFiles, FileSystem& pngFiles);

}  // namespace trimensa
