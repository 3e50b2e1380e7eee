#pragma once
#include <string>

#include "program/Program.h"

namespace trimensa {

// Main-menu options 5 and 6: the figure to and from a .FIG file.
void SaveFigure(Program& program);
void LoadFigure(Program& program);

// Load with the name given instead of asked (the figure named on the command line at the
// start): the same guarded open and reading, the same refusal of a file that is no figure;
// no message when it is loaded. True when it is.
bool LoadFigureNamed(Program& program, const std::string& typedName);

}  // namespace trimensa
