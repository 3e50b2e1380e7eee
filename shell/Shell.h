#pragma once
// The program shell: start-up, the main menu, the title, Clear memory, End program and the one
// error handler. RunProgram never returns: the run ends by a ProgramEnd exception.

#include <string>

#include "program/Continuation.h"
#include "program/Program.h"
#include "text/Failure.h"

namespace trimensa {

// `startFigure`, when not empty, is the name of a figure on the current drive (as typed at Load,
// without ".FIG") that is loaded after the title, the first time only, and shown in the view.
[[noreturn]] void RunProgram(Program& program, const std::string& startFigure = "");

// The main menu and what it leads to, with every failure handled; returns after Clear memory.
// With a start figure, that figure is loaded first and viewed, and the main menu follows.
void RunFromMainMenu(Program& program, const std::string& startFigure = "");

// Runs the program until it ends; returns its exit status, with every file closed.
int RunProgramToEnd(Program& program, const std::string& startFigure = "");

// Draws the menu, takes a choice, runs its command and starts again; returns only for Clear memory.
Continuation MainMenu(Program& program);

void TitleScreen(Program& program);
Continuation ClearMemory(Program& program);
[[noreturn]] void EndProgram(Program& program);

// Decides what a failure leads to: a message and the main menu or the view for the guarded file
// steps once armed, else a report that ends the program (ProgramEnd).
Continuation ErrorRecovery(Program& program, const ConsoleFailure& failure);

}  // namespace trimensa
