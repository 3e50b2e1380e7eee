#include "frontends/script/ScriptFrontEnd.h"

#include <iostream>

#include "frontends/script/ScriptHost.h"
#include "frontends/script/SnapshotFiles.h"

namespace trimensa {

std::unique_ptr<Host> OpenScriptFrontEnd(std::string_view script,
                                         const std::filesystem::path& dumpFolder) {
    std::vector<ScriptItem> items = ParseKeyScript(script);
    std::error_code error;
    std::filesystem::create_directories(dumpFolder, error);
    if (!std::filesystem::is_directory(dumpFolder, error)) {
        throw KeyScriptError("cannot make the snapshot folder '" + dumpFolder.string() + "'");
    }
    auto sink = [dumpFolder](const std::string& name, const Snapshot& snapshot,
                             const Console& console) {
        if (!WriteSnapshotFiles(dumpFolder, name, snapshot, console)) {
            std::cerr << "trimensa: cannot write the snapshot '" << name << "' in " << dumpFolder
                      << "\n";
        }
    };
    return std::make_unique<ScriptHost>(std::move(items), std::move(sink));
}

}  // namespace trimensa
