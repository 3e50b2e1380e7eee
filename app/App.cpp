#include "app/App.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/HostFiles.h"
#include "app/Subcommands.h"
#include "console/Printable.h"
#include "frontends/script/ScriptFrontEnd.h"
#include "shell/Shell.h"
#if TRIMENSA_HAVE_SDL
#include "frontends/sdl/SdlFrontEnd.h"
#endif
#if TRIMENSA_HAVE_TERM
#include "frontends/term/TermFrontEnd.h"
#endif

namespace trimensa {
namespace {

// A script that cannot be used is a mistake on the command line, whatever the reason.
std::string ReadScript(const std::string& path) {
    if (path == "-")
        return ReadBoundedStream(std::cin, maxScriptBytes, "--script: standard input");
    try {
        return ReadHostFile(path, "--script", maxScriptBytes);
    } catch (const ExitError& error) {
        throw CommandLineMistake(error.message);
    }
}

// A front end that cannot run here: one line that names the reason and the way out, status 2.
ExitError FrontEndUnavailable(std::string message) {
    return ExitError(std::move(message), exitMisused);
}

constexpr const char* wayOut = "run it in a terminal such as xterm, or use --script KEYS";

std::unique_ptr<Host> OpenInteractiveFrontEnd(const CommandLine& line) {
    [[maybe_unused]] const FrontEndOptions& options = line.frontEndOptions;
    const bool automatic = line.frontEnd == FrontEndChoice::automatic;
#if TRIMENSA_HAVE_SDL
    if (automatic || line.frontEnd == FrontEndChoice::sdl) {
        if (auto host = OpenSdlFrontEnd(options))
            return host;
        if (!automatic)
            throw CommandLineMistake("--frontend sdl: no display can be opened");
    }
#endif
#if TRIMENSA_HAVE_TERM
    if (automatic || line.frontEnd == FrontEndChoice::term) {
        TermOpening term = OpenTermFrontEnd(options);
        if (term.host)
            return std::move(term.host);
        if (!automatic)
            throw FrontEndUnavailable("--frontend term: " + term.refusal + "; " + wayOut);
        throw FrontEndUnavailable("no display can be opened and " + term.refusal +
                                  "; run it in a desktop, in a terminal such as xterm, or use "
                                  "--script KEYS");
    }
#endif
    if (!automatic)
        throw CommandLineMistake("this front end is not built into this program");
    throw CommandLineMistake(
        "no display can be opened and this is not a terminal: run it in a terminal or a desktop, "
        "or use --script KEYS");
}

}  // namespace

int RunApp(int argc, char** argv) {
    CommandLine line;
    std::unique_ptr<Host> host;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        if (!arguments.empty() && IsSubcommand(arguments[0])) {
            for (const std::string& argument : arguments) {
                if (argument == "--help" || argument == "-h") {
                    std::cout << UsageText();
                    return 0;
                }
            }
            RunSubcommand(arguments);
            return 0;
        }
        line = ParseCommandLine(arguments);
        if (line.showHelp) {
            std::cout << UsageText();
            return 0;
        }
        if (line.showVersion) {
            std::cout << "trimensa " << TRIMENSA_VERSION << "\n";
            return 0;
        }
        line.drives.dataFolder = FindDataFolder();
        if (line.frontEnd == FrontEndChoice::script) {
            host = OpenScriptFrontEnd(ReadScript(*line.script), line.dumpFolder);
        } else {
            host = OpenInteractiveFrontEnd(line);
        }
    } catch (const ExitError& error) {
        return ExitWith(error);
    }

    return RunProgramOn(*host, line.drives);
}

int ExitWith(const ExitError& error) {
    std::cerr << "trimensa: " << Printable(error.message) << "\n";
    if (error.pointsToUsage)
        std::cerr << "Try 'trimensa --help' for more information.\n";
    return error.exitStatus;
}

int RunProgramOn(Host& host, const DriveMap& drives) {
    auto console = std::make_unique<Console>(drives);
    console->attach(host);
    auto program = std::make_unique<Program>(*console);
    const int status = RunProgramToEnd(*program);
    try {
        host.finish(*console, status);
    } catch (const ProgramEnd& failed) {
        return failed.exitStatus;  // what the front end had to do at the end failed (and said so)
    }
    return status;
}

}  // namespace trimensa
