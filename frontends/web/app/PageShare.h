#pragma once
// A figure sent on in a link of the page: the figure in memory as the link carries it, and a
// figure from a link put on a drive, never in place of another figure without asking.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "program/Program.h"
#include "storage/FileSystem.h"

namespace trimensa {

struct SharedFigure {
    std::string name;   // the name a Load takes ("CUBE"), from the file it came from or was
                        // saved to, else "FIGURE"
    std::string bytes;  // its figure file
};

// Nothing when no figure is in memory.
std::optional<SharedFigure> FigureToShare(const Program& program);

enum class SharedFigureChoice {
    ask,       // a different figure of that name stays, and the answer says so
    replace,   // it takes the place of a different figure of that name
    keepBoth,  // it takes the first free name of the same start (CUBE1 ... CUBE9)
};

struct SharedFigurePut {
    enum class Outcome { stored, alreadyThere, differs } outcome = Outcome::stored;
    std::string name;  // the name Load takes for it ("CUBE1"), beyond ASCII in UTF-8 ("CAFÉ")
};

// Puts the figure of a link (`name` as the link gives it, "CUBE" or "cube.fig") on the drive's
// folder through `files`, complete or not at all. A name that is no DOS name, bytes that are no
// figure file in the strict form, and a drive that cannot take it are an ExitError whose message
// is the line the page shows.
SharedFigurePut PutSharedFigure(std::string_view name, std::string_view bytes,
                                SharedFigureChoice choice, const std::filesystem::path& driveFolder,
                                FileSystem& files);

}  // namespace trimensa
