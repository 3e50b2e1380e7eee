#pragma once
// The front ends built as modules (console/FrontEndModule.h): the window (trimensa-sdl.so) and
// the terminal (trimensa-term.so), loaded only when one is chosen.

#include <span>
#include <string>

#include "console/FrontEndModule.h"

namespace trimensa {

// A front end of the list frontends/front-ends.txt, from which the build makes this table.
struct ModuleFrontEnd {
    const char* name;   // the value of --frontend; the module is trimensa-NAME.so
    const char* what;   // in a message: "the window"
    const char* where;  // where it runs, for a way out: "in a desktop"
    bool built;         // this build has its module
};

// Every front end of the list, in the order they are tried when none is chosen.
extern const std::span<const ModuleFrontEnd> moduleFrontEnds;

// Loads the module of `frontEnd` (the file trimensa-NAME.so) and opens the front end. The
// module is looked for beside the executable (a build folder), then in the install's library
// folder, lib/trimensa (or the system's lib/ARCH/trimensa) beside the executable's bin/,
// wherever the prefix is. Throws an ExitError (status 2, one line) when it is in none of those
// places, when it cannot be loaded (the system's reason: a library it needs is missing), or
// when it was built for another interface version or another build.
FrontEndOpening OpenFrontEndModule(const ModuleFrontEnd& frontEnd, const FrontEndOptions& options);

// Shows the line through the module's own way of showing why the program cannot start (the
// window's: a message box), when the module is there, of this build, gives one and it can be
// shown: whether it was.
bool ShowFailureThroughModule(const ModuleFrontEnd& frontEnd, const std::string& line);

}  // namespace trimensa
