#pragma once
// A front end whose libraries are heavy (the window's, the terminal's) is a module of its own, a
// shared object the program loads only when that front end is chosen: a subcommand or a key
// script never loads them. The module's code calls the program's own (the Console), which the
// program's executable gives it; the module gives the program one function, under one name.

#include <memory>
#include <string>

#include "console/Host.h"

namespace trimensa {

struct FrontEndOpening {
    std::unique_ptr<Host> host;
    std::string refusal;  // why there is no host: "standard input and output must be ..."
};

// The function each module gives (with C linkage, so that its name is plain): opens the front
// end into `opening`, or leaves the host empty with the reason it cannot run here.
using OpenFrontEndFunction = void(const FrontEndOptions& options, FrontEndOpening& opening);
inline constexpr const char* openFrontEndName = "trimensa_open_front_end";

// A module of a front end on the desktop may also give this one: shows the line (why the program
// cannot start) where a person started it from a file manager sees it, and waits until it has
// been read; false when it cannot be shown.
using ShowFailureFunction = bool(const char* line);
inline constexpr const char* showFailureName = "trimensa_show_failure";

}  // namespace trimensa

// Declared here so that each module's definition is checked against the type.
extern "C" trimensa::OpenFrontEndFunction trimensa_open_front_end;
extern "C" trimensa::ShowFailureFunction trimensa_show_failure;
