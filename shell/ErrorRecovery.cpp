// The one error handler. Once armed by a file command, a failure of one of the guarded steps (a
// save's whole writing and a load's whole reading among them) gets its message and the program
// goes on (at the main menu, or in the view for a missing help file); any other failure is
// reported with its number and position and ends the program.

#include "program/FileStepMessage.h"
#include "shell/Shell.h"
#include "text/NumberForm.h"

namespace trimensa {
namespace {

void PrintLine(Console& console, std::string_view text) {
    console.print(text);
    console.newLine();
}

// While a message is shown and waits for its answer, no view-key command may start.
class RecoveryScope {
  public:
    explicit RecoveryScope(Console& console) : console_(console) {
        console_.keyboard().setRecoveryActive(true);
    }
    ~RecoveryScope() { console_.keyboard().setRecoveryActive(false); }

  private:
    Console& console_;
};

// Save, load and directory: the message under what is on the screen, Enter, the main menu.
Continuation FileStepFailed(Program& program, std::string_view secondLine) {
    ShowFileStepMessage(program.console, secondLine);
    return Continuation::mainMenu;
}

// A missing help file: the message on a cleared text screen, any key, the view again.
Continuation HelpFileMissing(Program& program) {
    Console& console = program.console;
    console.closeAllFiles();
    console.clearScreen();
    console.selectTextScreen();
    console.newLine();
    console.newLine();
    PrintLine(console, probableCauseLine);
    console.print("HELP FILE (");
    console.print(program.openingHelpFile);
    PrintLine(console, ") IS MISSING.");
    console.newLine();
    console.newLine();
    PrintLine(console, "PRESS ANY KEY TO CONTINUE:");
    console.waitKey();
    return Continuation::viewAtScreenSetup;
}

// The report stays readable after the program has ended: it goes on the text screen.
void ShowOnTextScreen(Console& console) {
    if (console.mode() != ScreenMode::text)
        console.selectTextScreen();
}

[[noreturn]] void LastResort(Program& program, int number, Step failedStep) {
    Console& console = program.console;
    ShowOnTextScreen(console);
    console.clearScreen();
    console.print("SYSTEM ERROR :");
    console.printNumber(static_cast<float>(number));
    while ((console.cursorColumn() - 1) % 14 != 0)
        console.print(" ");
    console.printNumber(static_cast<float>(StepPosition(failedStep)));
    PrintLine(console, " ...");
    console.print("STOP in ");
    PrintLine(console, StepName(failedStep));
    console.closeAllFiles();
    throw ProgramEnd{1};
}

[[noreturn]] void UnarmedReport(Program& program, int number, Step failedStep) {
    Console& console = program.console;
    ShowOnTextScreen(console);
    if (console.cursorColumn() != 1)
        console.newLine();
    console.print(FailureText(number));
    console.print(" in");
    console.printNumber(static_cast<float>(StepPosition(failedStep)));
    console.newLine();
    console.closeAllFiles();
    throw ProgramEnd{1};
}

}  // namespace

Continuation ErrorRecovery(Program& program, const ConsoleFailure& failure) {
    const Step failedStep = program.step;
    if (!program.recoveryArmed)
        UnarmedReport(program, failure.number(), failedStep);
    RecoveryScope scope(program.console);
    try {
        switch (failedStep) {
            case Step::loadOpen:
                // A file over the size a figure file may have is there, only too large.
                if (failure.number() == failure::outOfMemory)
                    return FileStepFailed(program, "FILE IS NOT A FIGURE OR IS TOO LARGE.");
                return FileStepFailed(program, "FILE NOT FOUND.");
            case Step::saveOpen:
            case Step::saveWrite:  // the old file stays, and the figure in memory is not lost
                return FileStepFailed(program, "FILE NOT FOUND.");
            case Step::loadRead:  // read into a figure of its own: the one in memory is kept
                return FileStepFailed(program, "FILE IS NOT A FIGURE.");
            case Step::directoryList:
                return FileStepFailed(program, "BAD DISK OR DIRECTORY.");
            case Step::helpOpen:
                return HelpFileMissing(program);
            default:
                LastResort(program, failure.number(), failedStep);
        }
    } catch (const ConsoleFailure& second) {
        // A failure while one is being handled is reported the same way and ends the program.
        LastResort(program, second.number(), Step::errorRecovery);
    }
}

}  // namespace trimensa
