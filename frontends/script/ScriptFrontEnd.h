#pragma once
// The scripted front end: keys typed from a key script, the screen written to snapshot files,
// virtual time. Users demonstrate sessions and make pictures with it; the tests drive the program
// through it.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "console/Host.h"

namespace trimensa {

// A key script that cannot be run; the message names the token and its line.
class KeyScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the script (throws KeyScriptError) and returns the host that plays it, writing its
// snapshots into dumpFolder (created when missing).
std::unique_ptr<Host> OpenScriptFrontEnd(std::string_view script,
                                         const std::filesystem::path& dumpFolder);

}  // namespace trimensa
