#pragma once
#include "program/Program.h"

namespace trimensa {

// Main-menu options 5 and 6: the figure to and from a .FIG file.
void SaveFigure(Program& program);
void LoadFigure(Program& program);

}  // namespace trimensa
