#pragma once
// The program's one state, alive for the whole run: the figure, the view, the projected points,
// a few flags, and the Console everything is shown and typed on. Commands are functions of it.

#include <array>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "program/Figure.h"
#include "program/Step.h"
#include "program/ViewState.h"

namespace trimensa {

inline constexpr float refusalHertz = 130;
inline constexpr float refusalTicks = 8;

struct Program {
    explicit Program(Console& console) : console(console) {}

    Console& console;
    Figure figure;
    ViewState view;
    ProjectedTable projected;
    int lastListing = 0;  // 0: points, 1: lines; what edit choice 3 changes
    // The file the figure was last loaded from or saved to ("CUBE.FIG"), for the page's Share
    // and its words for the screen; empty until then.
    std::string figureName;
    bool recoveryArmed = false;
    std::array<std::string_view, 2> helpFileNames{"FUNC.HLP", "MAIN.HLP"};
    Step step = Step::startUp;         // where the program is, for the error handler
    std::string_view openingHelpFile;  // the help file being opened, for its missing-file message
    // What F5 in the view runs: the help viewer. The shell puts it here, so the view needs no
    // knowledge of help; it returns when the user leaves help and throws on a failure.
    void (*helpViewer)(Program&) = nullptr;

    // Start-up step 4 and 5: everything to its start value, files closed, traps cleared.
    void clearState();
    // The low buzz of a refused key or number.
    void refusalTone() { console.tone(refusalHertz, refusalTicks); }
};

}  // namespace trimensa
