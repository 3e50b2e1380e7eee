#pragma once
// The terminal front end: the program in a text terminal through ncurses, for use over SSH and
// without a display.

#include <memory>
#include <string>

#include "console/Host.h"

namespace trimensa {

struct TermOpening {
    std::unique_ptr<Host> host;
    std::string refusal;  // why there is no host: "standard input and output must be ..."
};

// Takes over the terminal. Refuses, leaving the screen untouched, when standard input and output
// are not both a terminal, or the terminal's type is unknown or cannot place the cursor.
TermOpening OpenTermFrontEnd(const FrontEndOptions& options);

}  // namespace trimensa
