#pragma once
// End-to-end runs of the real program in this process, through the scripted front end: the key
// script is typed, the snapshots are kept in memory (and written to a folder if asked).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/script/Snapshot.h"
#include "storage/FileSystem.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {

// The snapshot of that name among those of a run; fails the test when it is missing.
const Snapshot& FindSnapshot(const std::map<std::string, Snapshot>& snaps, const std::string& name);

struct ScriptOptions {
    // Drive letter to folder. Without an entry for 'C', drive C is a fresh empty folder.
    std::map<char, std::filesystem::path> drives;
    std::vector<char> writeProtected;
    // Where help files are looked for after the current drive; none unless given.
    std::optional<std::filesystem::path> dataFolder;
    // Also write the snapshot files there, as `trimensa --script --dump` does.
    std::optional<std::filesystem::path> dumpFolder;
    // The file layer of the drives, such as a FaultyFileSystem; none: the host's.
    FileSystem* fileSystem = nullptr;
};

struct ScriptResult {
    int exitStatus = 0;
    std::map<std::string, Snapshot> snaps;                // "final" included
    const Snapshot& snap(const std::string& name) const;  // fails the test when missing
    const Snapshot& final() const { return snap("final"); }
};

// Runs the program with the keys of a key script (see the scripted-run interface: {ENTER},
// {F3}, {SNAP name}, {NOW} ...). The title screen runs first, as always.
ScriptResult RunScript(std::string_view keys, const ScriptOptions& options = {});

}  // namespace trimensa::testing
