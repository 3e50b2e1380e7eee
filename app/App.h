#pragma once
// The program as started from the command line: options, the choice of front end, the run.

#include <string>

#include "console/Host.h"
#include "storage/Drives.h"
#include "text/ExitError.h"

namespace trimensa {

// Runs the program on a front end until it ends; returns the exit status. The host's finish()
// has been called when it returns.
// `startFigure`: the name of a figure on drive C to load after the title, as Load is typed it.
int RunProgramOn(Host& host, const DriveMap& drives, const std::string& startFigure = "");

// Returns the process's exit status: 0 after End program or a subcommand done, 1 after a break
// or a report that ended the program or when a subcommand's input or output fails, 2 for a
// command-line mistake.
int RunApp(int argc, char** argv);

// The one place where what could not be done becomes the exit status: its line on standard
// error ("trimensa: ..."), then the way to the usage text for a mistake in the arguments.
int ExitWith(const ExitError& error);

}  // namespace trimensa
