#include "app/App.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <vector>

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

// One started from a file manager (standard error no terminal, the window to be opened) that
// cannot start also shows the reason in the window's message box, since standard error goes
// nowhere a person sees there.
void ShowOnTheDesktop(const CommandLine& line, const std::string& message) {
    if (::isatty(STDERR_FILENO) != 0)
        return;
    for (const ModuleFrontEnd& frontEnd : moduleFrontEnds) {
        const bool chosen =
            line.frontEnd == FrontEndChoice::automatic ||
            (line.frontEnd == FrontEndChoice::module && line.frontEndModule == frontEnd.name);
        if (std::string_view(frontEnd.name) == "sdl" && frontEnd.built && chosen)
            ShowFailureThroughModule(frontEnd, "trimensa: " + Printable(message));
    }
}

// A front end that cannot run here: one line that names the reason and the way out, status 2.
ExitError FrontEndUnavailable(std::string message) {
    return ExitError(std::move(message), exitMisused);
}

// The way out when `frontEnds` cannot run here: "run it in a desktop, in a terminal such as
// xterm, or use --script KEYS".
std::string WayOut(std::span<const ModuleFrontEnd> frontEnds) {
    std::string places;
    for (const ModuleFrontEnd& frontEnd : frontEnds)
        places += Concat({frontEnd.where, ", "});
    return Concat({places.empty() ? "" : "run it ", places, places.empty() ? "" : "or ",
                   "use --script KEYS"});
}

// The chosen front end, or the first of those built that can run here; when none can, one line
// with the reason of each and the way out.
std::unique_ptr<Host> OpenInteractiveFrontEnd(const CommandLine& line) {
    const bool automatic = line.frontEnd == FrontEndChoice::automatic;
    std::vector<ModuleFrontEnd> tried;
    std::string reasons;
    for (const ModuleFrontEnd& frontEnd : moduleFrontEnds) {
        if (!automatic && line.frontEndModule != frontEnd.name)
            continue;
        if (!frontEnd.built) {
            if (!automatic)
                throw CommandLineMistake("this front end is not built into this program");
            continue;
        }
        tried.push_back(frontEnd);
        const std::string chosen = automatic ? "" : Concat({"--frontend ", frontEnd.name, ": "});
        FrontEndOpening opening;
        try {
            opening = OpenFrontEndModule(frontEnd, line.frontEndOptions);
        } catch (const ExitError& unloadable) {
            if (!automatic)
                throw FrontEndUnavailable(chosen + unloadable.message);
            reasons += Concat({reasons.empty() ? "" : " and ", unloadable.message});
            continue;
        }
        if (opening.host)
            return std::move(opening.host);
        if (!automatic)
            throw FrontEndUnavailable(Concat({chosen, opening.refusal, "; ", WayOut(tried)}));
        reasons += Concat({reasons.empty() ? "" : " and ", opening.refusal});
    }
    if (tried.empty())
        throw CommandLineMistake(
            "no window or terminal is built into this program: use --script KEYS");
    throw FrontEndUnavailable(Concat({reasons, "; ", WayOut(tried)}));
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
        if (line.figure) {
            try {
                startFigure = LoadableStartFigure(*line.figure);
            } catch (const ExitError& refused) {
                const int status = ExitWith(refused);
                ShowOnTheDesktop(line, refused.message);
                return status;
            }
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
