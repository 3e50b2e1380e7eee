#pragma once
// The command line: which front end, the key script and its snapshot folder, the drive folders,
// the figure to load at the start.

#include <optional>
#include <string>
#include <vector>

#include "console/Host.h"
#include "storage/Drives.h"
#include "text/ExitError.h"

namespace trimensa {

// None chosen (the first of the front ends built as modules that can run here), one of those
// (frontEndModule), or a key script.
enum class FrontEndChoice { automatic, module, script };

struct CommandLine {
    FrontEndChoice frontEnd = FrontEndChoice::automatic;
    std::string frontEndModule;         // the name of the chosen module's front end: "sdl", "term"
    std::optional<std::string> script;  // a key-script file, or "-" for standard input
    std::string dumpFolder = ".";
    DriveMap drives;
    FrontEndOptions frontEndOptions;
    bool showHelp = false;
    bool showVersion = false;
    // FIGURE.FIG, loaded at the start as Load loads it; its folder is drive C.
    std::optional<std::string> figure;
};

// Parses the arguments after the program name; a mistake is a CommandLineMistake (ExitError).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string UsageText();

}  // namespace trimensa
