#pragma once
// The terminal front end: the program in a text terminal through ncurses, for use over SSH and
// without a display.

#include "console/FrontEndModule.h"

namespace trimensa {

// Takes over the terminal. Refuses, leaving the screen untouched, when standard input and output
// are not both a terminal, or the terminal's type is unknown or cannot place the cursor.
FrontEndOpening OpenTermFrontEnd(const FrontEndOptions& options);

}  // namespace trimensa
