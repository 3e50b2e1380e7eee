#pragma once
// The scripted front end: keys typed from a key script, the screen written to snapshot files,
// virtual time. Users demonstrate sessions and make pictures with it; the tests drive the program
// through it.

#include <filesystem>
#include <memory>
#include <string_view>

#include "console/Host.h"
#include "text/ExitError.h"

namespace trimensa {

// A key script that cannot be run (status 2, as a mistake on the command line); the message
// names the token and its line.
inline ExitError KeyScriptError(std::string message) {
    return ExitError(std::move(message), exitMisused);
}

// Parses the script (a KeyScriptError when it cannot be run) and returns the host that plays it,
// writing its snapshots into dumpFolder (created when missing).
std::unique_ptr<Host> OpenScriptFrontEnd(std::string_view script,
                                         const std::filesystem::path& dumpFolder);

}  // namespace trimensa
