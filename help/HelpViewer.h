#pragma once
#include "program/Program.h"

namespace trimensa {

// F5 in the view: the help menu and the pages of FUNC.HLP or MAIN.HLP. Returns when the user
// exits help; the view then arms its keys again and continues at screenSetup.
void HelpViewer(Program& program);

}  // namespace trimensa
