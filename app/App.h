#pragma once
// The program as started from the command line: options, the choice of front end, the run.

namespace trimensa {

// Returns the process's exit status: 0 after End program, 1 after a break or a report that
// ended the program, 2 for a command-line mistake.
int RunApp(int argc, char** argv);

}  // namespace trimensa
