#pragma once
// Where the program goes on after the main menu, a view or a handled failure has finished.

namespace trimensa {

enum class Continuation {
    mainMenu,           // the main menu, drawn afresh
    viewAtScreenSetup,  // the figure view, redrawn from its last projection
    restartAtTitle,     // Clear memory: the title screen and a fresh state
};

}  // namespace trimensa
