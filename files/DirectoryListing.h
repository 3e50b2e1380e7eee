#pragma once
#include "program/Program.h"

namespace trimensa {

// Main-menu option 7: the file names of drive A, B, C or D.
void DirectoryListing(Program& program);

}  // namespace trimensa
