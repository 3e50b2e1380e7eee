#pragma once
// The terminal front end: the program in a text terminal through ncurses, for use over SSH and
// without a display.

#include <memory>

#include "console/Host.h"

namespace trimensa {

// Takes over the terminal; nullptr when standard input and output are not both a terminal (or
// the terminal type is unknown).
std::unique_ptr<Host> OpenTermFrontEnd(const FrontEndOptions& options);

}  // namespace trimensa
