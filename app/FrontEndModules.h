#pragma once
// The front ends built as modules (console/FrontEndModule.h): the window (trimensa-sdl.so) and
// the terminal (trimensa-term.so), loaded only when one is chosen.

#include <filesystem>
#include <string>
#include <vector>

#include "console/FrontEndModule.h"

namespace trimensa {

// Where the module of front end `name` ("sdl", "term") may be, in the order looked: beside the
// executable (a build folder), then in the install's library folder, lib/trimensa (or the
// system's lib/ARCH/trimensa) beside the executable's bin/, wherever the prefix is.
std::vector<std::filesystem::path> FrontEndModulePlaces(const std::string& name);

// Loads the module of front end `name` (once) and opens the front end; `what` names it in a
// message ("the window"). Throws an ExitError (status 2, one line) when the module is in none of
// its places, or when it cannot be loaded (the system's reason: a library it needs is missing).
FrontEndOpening OpenFrontEndModule(const std::string& name, const std::string& what,
                                   const FrontEndOptions& options);

}  // namespace trimensa
