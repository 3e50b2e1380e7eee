#pragma once
// The front ends built as modules (console/FrontEndModule.h): the window (trimensa-sdl.so) and
// the terminal (trimensa-term.so), loaded only when one is chosen.

#include <string>

#include "console/FrontEndModule.h"

namespace trimensa {

// Loads the module of front end `name` ("sdl", "term": the file trimensa-NAME.so) and opens the
// front end; `what` names it in a message ("the window"). The module is looked for beside the
// executable (a build folder), then in the install's library folder, lib/trimensa (or the
// system's lib/ARCH/trimensa) beside the executable's bin/, wherever the prefix is. Throws an
// ExitError (status 2, one line) when it is in none of those places, or when it cannot be
// loaded (the system's reason: a library it needs is missing).
FrontEndOpening OpenFrontEndModule(const std::string& name, const std::string& what,
                                   const FrontEndOptions& options);

// Shows the line through module `name`'s own way of showing a failure (the window's: a message
// box), when the module is there and gives one and it can be shown: whether it was.
bool ShowFailureThroughModule(const std::string& name, const std::string& line);

}  // namespace trimensa
