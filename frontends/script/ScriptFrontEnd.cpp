/*
 * Prepares a scripted run: it parses the script, makes the snapshot folder and gives ScriptHost a
 * sink that writes the snapshots there. Parsing comes first, so a script with a mistake creates no
 * folder.
 */
#include "frontends/script/ScriptFrontEnd.h"

#include <iostream>
#include <memory>

#include "frontends/script/ScriptHost.h"
#include "frontends/script/SnapshotFiles.h"
#include "text/Printable.h"

namespace trimensa {

std::unique_ptr<Host> OpenScriptFrontEnd(std::string_view script,
                                         const std::filesystem::path& dumpFolder) {
    std::vector<ScriptItem> items = ParseKeyScript(script);
    std::error_code error;
    std::filesystem::create_directories(dumpFolder, error);
    // What stands there decides, not the result of the creation: a folder already present passes,
    // a plain file of that name does not.
    if (!std::filesystem::is_directory(dumpFolder, error)) {
        throw KeyScriptError("cannot make the snapshot folder '" + dumpFolder.string() + "'");
    }
    // A snapshot that cannot be written ends the run with status 1, said once; the final
    // snapshot is then not tried.
    auto lost = std::make_shared<bool>(false);
    // std::function may copy this lambda; the shared flag lets the copies know of one loss.
    auto sink = [dumpFolder, lost](const std::string& name, const Snapshot& snapshot,
                                   const Console& console) {
        if (*lost || WriteSnapshotFiles(dumpFolder, name, snapshot, console))
            return;
        *lost = true;
        std::cerr << "trimensa: cannot write the snapshot '" << name << "' in '"
                  << Printable(dumpFolder.string()) << "'\n";
        throw ProgramEnd{1};
    };
    return std::make_unique<ScriptHost>(std::move(items), std::move(sink));
}

}  // namespace trimensa
