#include "app/App.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/FrontEndModules.h"
#include "app/HostFiles.h"
#include "app/Subcommands.h"
#include "files/DataFolder.h"
#include "files/FigureFile.h"
#include "files/OutputName.h"
#include "frontends/script/ScriptFrontEnd.h"
#include "shell/Shell.h"
#include "storage/DosName.h"
#include "storage/FileInput.h"
#include "text/Concat.h"
#include "text/Printable.h"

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
// (A build with neither the window nor the terminal has no use for it.)
[[maybe_unused]] ExitError FrontEndUnavailable(std::string message) {
    return ExitError(std::move(message), exitMisused);
}

// The figure named on the command line, as Load is typed its name, once it is known that Load
// reads it: an 8.3 name ending in .FIG, a regular file of a figure by Load's rules. Otherwise an
// ExitError (status 1) in one line, before a window opens.
std::string LoadableStartFigure(const std::string& path) {
    const std::string role = "load";
    const std::string name = std::filesystem::path(path).filename().string();
    const std::optional<std::string> dos = DosFileName(name);
    if (!dos || !dos->ends_with(".FIG")) {
        const std::optional<std::string> needed =
            dos ? dos->substr(0, dos->find('.')) + ".FIG" : LoadableName(path);
        throw ExitError{Concat({role, ": ", Quoted(path),
                                " cannot be loaded: Load reads 8.3 names ending in .FIG",
                                needed ? "; it would need to be " + Quoted(*needed) : ""})};
    }
    Figure figure;
    FileInput input(ReadHostFile(path, role, maxFigureBytes));
    try {
        if (ReadFigureBytes(input, figure) == FigureFileVerdict::refused)
            throw ExitError{Concat({role, ": ", Quoted(path), " is not a figure or is too large"})};
    } catch (const ConsoleFailure&) {
        // As Load takes it: a file that ends before its counts are satisfied is no figure.
        throw ExitError{Concat({role, ": ", Quoted(path), " is not a figure or is too large"})};
    }
    return dos->substr(0, dos->size() - 4);
}

constexpr const char* wayOut = "run it in a terminal such as xterm, or use --script KEYS";

std::unique_ptr<Host> OpenInteractiveFrontEnd(const CommandLine& line) {
    [[maybe_unused]] const FrontEndOptions& options = line.frontEndOptions;
    const bool automatic = line.frontEnd == FrontEndChoice::automatic;
    // Why there is no window, when the terminal is tried next.
    std::string noWindow = "no display can be opened";
#if TRIMENSA_HAVE_SDL
    if (automatic || line.frontEnd == FrontEndChoice::sdl) {
        FrontEndOpening window;
        try {
            window = OpenFrontEndModule("sdl", "the window", options);
        } catch (const ExitError& unloadable) {
            if (!automatic)
                throw ExitError(Concat({"--frontend sdl: ", unloadable.message}),
                                unloadable.exitStatus);
            noWindow = unloadable.message;
        }
        if (window.host)
            return std::move(window.host);
        if (!automatic)
            throw CommandLineMistake("--frontend sdl: " + window.refusal);
    }
#endif
#if TRIMENSA_HAVE_TERM
    if (automatic || line.frontEnd == FrontEndChoice::term) {
        FrontEndOpening term;
        try {
            term = OpenFrontEndModule("term", "the terminal", options);
        } catch (const ExitError& unloadable) {
            throw FrontEndUnavailable(
                Concat({automatic ? noWindow + " and " : "--frontend term: ", unloadable.message}));
        }
        if (term.host)
            return std::move(term.host);
        if (!automatic)
            throw FrontEndUnavailable("--frontend term: " + term.refusal + "; " + wayOut);
        throw FrontEndUnavailable(noWindow + " and " + term.refusal +
                                  "; run it in a desktop, in a terminal such as xterm, or use "
                                  "--script KEYS");
    }
#endif
    if (!automatic)
        throw CommandLineMistake("this front end is not built into this program");
    throw CommandLineMistake(noWindow +
                             " and this is not a terminal: run it in a terminal or a desktop, "
                             "or use --script KEYS");
}

}  // namespace

int RunApp(int argc, char** argv) {
    CommandLine line;
    std::unique_ptr<Host> host;
    std::string startFigure;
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
        if (line.figure)
            startFigure = LoadableStartFigure(*line.figure);
        line.drives.dataFolder = FindDataFolder();
        if (line.frontEnd == FrontEndChoice::script) {
            host = OpenScriptFrontEnd(ReadScript(*line.script), line.dumpFolder);
        } else {
            host = OpenInteractiveFrontEnd(line);
        }
    } catch (const ExitError& error) {
        return ExitWith(error);
    }

    return RunProgramOn(*host, line.drives, startFigure);
}

int ExitWith(const ExitError& error) {
    std::cerr << "trimensa: " << Printable(error.message) << "\n";
    if (error.pointsToUsage)
        std::cerr << "Try 'trimensa --help' for more information.\n";
    return error.exitStatus;
}

int RunProgramOn(Host& host, const DriveMap& drives, const std::string& startFigure) {
    auto console = std::make_unique<Console>(drives);
    console->attach(host);
    auto program = std::make_unique<Program>(*console);
    const int status = RunProgramToEnd(*program, startFigure);
    try {
        host.finish(*console, status);
    } catch (const ProgramEnd& failed) {
        return failed.exitStatus;  // what the front end had to do at the end failed (and said so)
    }
    return status;
}

}  // namespace trimensa
