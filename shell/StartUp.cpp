// Start-up, Clear memory and End program: the three things that begin or end the program's state.

#include "files/SaveLoad.h"
#include "help/HelpViewer.h"
#include "shell/Shell.h"
#include "viewer/View.h"

namespace trimensa {

void RunProgram(Program& program, const std::string& startFigure) {
    Console& console = program.console;
    // A copy of its own, so that it can be emptied after the first pass.
    std::string start = startFigure;
    for (;;) {
        program.step = Step::titleScreen;
        try {
            TitleScreen(program);
        } catch (const ConsoleFailure& failure) {
            ErrorRecovery(program, failure);  // unarmed at this point: reports and ends
        }
        console.selectTextScreen();
        console.closeAllFiles();
        // Comes before RunFromMainMenu, because a start figure is loaded in there and would be
        // wiped by a later clearing.
        program.clearState();
        RunFromMainMenu(program, start);
        start.clear();  // after Clear memory the program starts afresh
    }
}

void RunFromMainMenu(Program& program, const std::string& startFigure) {
    program.helpViewer = &HelpViewer;
    // Stays at the main menu when LoadFigureNamed returns false or the view of the start figure is
    // left normally.
    Continuation next = Continuation::mainMenu;
    if (!startFigure.empty()) {
        try {
            if (LoadFigureNamed(program, startFigure))
                ViewFigure(program, PipelineStep::resetBounds);
        } catch (const ConsoleFailure& failure) {
            // The start figure's failure picks the first stop of the loop below, unless the report
            // ends the program.
            next = ErrorRecovery(program, failure);
        }
    }
    while (next != Continuation::restartAtTitle) {
        try {
            if (next == Continuation::mainMenu) {
                next = MainMenu(program);
            } else {
                // The remaining continuation is the view after a missing help file.
                ViewFigure(program, PipelineStep::screenSetup);
                next = Continuation::mainMenu;
            }
        } catch (const ConsoleFailure& failure) {
            // A ProgramEnd thrown in here passes through to RunProgramToEnd.
            next = ErrorRecovery(program, failure);
        }
    }
}

int RunProgramToEnd(Program& program, const std::string& startFigure) {
    int exitStatus = 0;
    try {
        RunProgram(program, startFigure);
    } catch (const ProgramEnd& end) {
        // 0 from EndProgram, 1 from the error reports. Other exception types are not caught here.
        exitStatus = end.exitStatus;
    }
    program.console.closeAllFiles();
    return exitStatus;
}

Continuation ClearMemory(Program& program) {
    program.step = Step::clearMemory;
    // Also disarms the error recovery, so a failure in the title that follows ends the program.
    program.clearState();
    return Continuation::restartAtTitle;
}

void EndProgram(Program& program) {
    Console& console = program.console;
    program.step = Step::endProgram;
    console.selectTextScreen();
    console.clearScreen();
    console.setColour(Colour::lightGrey);
    console.print("END OF PROGRAM EXECUTION.");
    console.newLine();
    console.closeAllFiles();
    throw ProgramEnd{0};
}

}  // namespace trimensa
