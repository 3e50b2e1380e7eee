/*
 * Puts figure, view, flags and console back to start values, leaving the step and help viewer
 * alone.
 */
#include "program/Program.h"

namespace trimensa {

void Program::clearState() {
    figure = Figure{};
    view = ViewState{};
    projected = ProjectedTable{};
    lastListing = 0;
    figureName.clear();
    recoveryArmed = false;
    helpFileNames = {"FUNC.HLP", "MAIN.HLP"};
    console.resetState();
}

}  // namespace trimensa
