#pragma once
#include "program/Program.h"

namespace trimensa {

// Edit choice 2: the table of all lines, pausing after every 22 rows; makes choice 3 change
// lines.
void LineListing(Program& program);

}  // namespace trimensa
