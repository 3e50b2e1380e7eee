#pragma once
#include "program/Program.h"

namespace trimensa {

// Edit choice 3 after the line listing: asks which line, shows its old endpoints and asks both
// anew. A number outside the lines buzzes and returns at once.
void ChangeLine(Program& program);

}  // namespace trimensa
