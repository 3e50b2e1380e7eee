/*
 * Hands failures straight to ErrorRecovery on a scripted console and checks which way out it
 * takes: a ProgramEnd carrying an exit status, or a returned Continuation that says where to go
 * on. The outcome turns on program.recoveryArmed and program.step, so both must be set before the
 * call. The screen is then read row by row for the report.
 */
#include <gtest/gtest.h>

#include "shell/Shell.h"
#include "tests/support/ScriptedMachine.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

// A program on a console fed by a few keys, to hand failures to the error handler directly.
struct Machine : testing::ScriptedMachine {
    using ScriptedMachine::ScriptedMachine;
    // Gives the status of the ProgramEnd thrown, or -1 if the handler returned a Continuation
    // instead, so a test expecting 1 fails when the program would have gone on.
    int endStatus(Step step, int number) {
        program.step = step;
        try {
            ErrorRecovery(program, ConsoleFailure(number));
        } catch (const ProgramEnd& end) {
            return end.exitStatus;
        }
        return -1;
    }
};

TEST(ErrorRecovery, UnarmedFailuresReportTheirTextAndPositionAndEnd) {
    Machine m("");
    // Starting in graphics mode makes the later check for text mode prove that the handler
    // switched screens.
    m.console.selectGraphicsScreen();
    m.console.print("SCALE:  (U/D) :");
    EXPECT_EQ(m.endStatus(Step::transformPass, failure::overflow), 1);
    EXPECT_EQ(m.console.mode(), ScreenMode::text);  // readable after the end
    EXPECT_EQ(m.row(1), "Overflow in 2030");
}

TEST(ErrorRecovery, ArmedUnguardedFailuresGetTheSystemErrorReport) {
    Machine m("");
    m.program.recoveryArmed = true;
    m.console.print("something on the screen");
    EXPECT_EQ(m.endStatus(Step::pointListing, failure::inputPastEnd), 1);
    EXPECT_EQ(m.row(1), "SYSTEM ERROR : 62            1300  ...");
    // find counts from 0, so 28 is column 29, which holds the space before the digits.
    EXPECT_EQ(m.row(1).find(" 1300"), 28u);  // the position's number form starts in column 29
    EXPECT_EQ(m.row(2), "STOP in the point listing");
    EXPECT_EQ(m.row(3), "");
}

TEST(ErrorRecovery, GuardedFileStepsShowTheirMessageAndGoBackToTheMenu) {
    const struct {
        Step step;
        const char* second;
    } cases[] = {
        {Step::saveOpen, "FILE NOT FOUND."},
        {Step::loadOpen, "FILE NOT FOUND."},
        {Step::loadRead, "FILE IS NOT A FIGURE."},
        {Step::directoryList, "BAD DISK OR DIRECTORY."},
    };
    for (const auto& c : cases) {
        Machine m("whatever{ENTER}");
        m.program.recoveryArmed = true;
        m.console.print("ENTER NAME OF FILE TO LOAD :NOPE");
        m.console.newLine();
        m.program.step = c.step;
        // The failure is the same in all four cases, so the differing second line comes from the
        // step alone.
        EXPECT_EQ(ErrorRecovery(m.program, ConsoleFailure(failure::fileNotFound)),
                  Continuation::mainMenu);
        // The prompt stays on row 1, as this report is added below the cursor.
        EXPECT_EQ(m.row(1), "ENTER NAME OF FILE TO LOAD :NOPE");
        EXPECT_EQ(m.row(2), "");
        EXPECT_EQ(m.row(3), "");
        EXPECT_EQ(m.row(4), "ERROR -- (PROBALBLE CAUSE)...");
        EXPECT_EQ(m.row(5), c.second);
        EXPECT_EQ(m.row(6), "");
        EXPECT_EQ(m.row(7), "PRESS ENTER TO CONTINUE:");
        EXPECT_EQ(m.row(8), "? whatever");
    }
}

TEST(ErrorRecovery, AMissingHelpFileIsReportedOnTheTextScreenAndTheViewGoesOn) {
    Machine m("x");
    m.program.recoveryArmed = true;
    m.program.openingHelpFile = "FUNC.HLP";
    m.console.selectGraphicsScreen();
    m.program.step = Step::helpOpen;
    EXPECT_EQ(ErrorRecovery(m.program, ConsoleFailure(failure::fileNotFound)),
              Continuation::viewAtScreenSetup);
    EXPECT_EQ(m.console.mode(), ScreenMode::text);
    EXPECT_EQ(m.row(3), "ERROR -- (PROBALBLE CAUSE)...");
    EXPECT_EQ(m.row(4), "HELP FILE (FUNC.HLP) IS MISSING.");
    EXPECT_EQ(m.row(7), "PRESS ANY KEY TO CONTINUE:");
}

TEST(ErrorRecovery, AFailureWhileHandlingOneEndsTheProgram) {
    // The break arrives while the guarded step's report waits for Enter, so the status is 1 and
    // not the -1 of a return to the menu.
    Machine m("{CTRL-C}");
    m.program.recoveryArmed = true;
    EXPECT_EQ(m.endStatus(Step::saveOpen, failure::diskWriteProtect), 1);
}

}  // namespace
}  // namespace trimensa
