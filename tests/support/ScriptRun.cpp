/*
 * Sets up the drives from the options, plays a key script through the whole program and collects
 * its snapshots by name. The sink passed to ScriptHost fills the result while the program runs.
 */
#include "tests/support/ScriptRun.h"

#include <gtest/gtest.h>

#include "app/App.h"
#include "frontends/script/ScriptHost.h"
#include "frontends/script/SnapshotFiles.h"

namespace trimensa::testing {

const Snapshot& FindSnapshot(const std::map<std::string, Snapshot>& snaps,
                             const std::string& name) {
    // Static, so the reference returned after a failed lookup stays valid.
    static const Snapshot missing;
    const auto found = snaps.find(name);
    if (found == snaps.end()) {
        ADD_FAILURE() << "no snapshot named '" << name << "'";
        return missing;
    }
    return found->second;
}

const Snapshot& ScriptResult::snap(const std::string& name) const {
    return FindSnapshot(snaps, name);
}

ScriptResult RunScript(std::string_view keys, const ScriptOptions& options) {
    ScratchFolder driveC;
    DriveMap drives;
    // Index 2 is drive C, 'C' - 'A'. It is set before the options, so an entry for 'C' replaces
    // the empty folder.
    drives.folders[2] = driveC.path();
    for (const auto& [letter, folder] : options.drives)
        drives.folders.at(letter - 'A') = folder;
    for (char letter : options.writeProtected)
        drives.writeProtected.at(letter - 'A') = true;
    drives.dataFolder = options.dataFolder;
    drives.fileSystem = options.fileSystem;

    ScriptResult result;
    auto sink = [&](const std::string& name, const Snapshot& snapshot, const Console& console) {
        // A name used twice keeps the later snapshot.
        result.snaps[name] = snapshot;
        if (options.dumpFolder && !WriteSnapshotFiles(*options.dumpFolder, name, snapshot, console))
            ADD_FAILURE() << "the snapshot " << name << " cannot be written";
    };
    ScriptHost host(ParseKeyScript(keys), sink);
    result.exitStatus = RunProgramOn(host, drives);
    return result;
}

}  // namespace trimensa::testing
