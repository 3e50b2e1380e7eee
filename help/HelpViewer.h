#pragma once
#include "shell/Program.h"

namespace trimensa {

// F5 in the view: the help menu and the pages of FUNC.HLP or MAIN.HLP. Returns when the user
// exits help, with the view keys armed again; the view then continues at screenSetup.
void HelpViewer(Program& program);

}  // namespace trimensa
