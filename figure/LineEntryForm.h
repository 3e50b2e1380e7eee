#pragma once
#include "program/Program.h"

namespace trimensa {

// The second phase of Create figure: asks FROM and TO of one new line after another, appending
// each to the figure, until a FROM answer begins with Q. A full table refuses further lines.
void LineEntryForm(Program& program);

}  // namespace trimensa
