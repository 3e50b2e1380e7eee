#pragma once
#include "program/Program.h"

namespace trimensa {

// Main-menu option 2: the listings and the change forms, until choice 4.
void EditMenu(Program& program);

}  // namespace trimensa
