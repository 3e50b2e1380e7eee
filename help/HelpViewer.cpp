// The help viewer, reached by F5 in the view: a menu of the two help files, the chosen file 22
// lines to a page with a wait for a key after each full page, an end-of-file message, and the
// menu again, until the answer 3 returns to the view. A file that cannot be opened is the error
// handler's, which names it and redraws the view.

#include "help/HelpViewer.h"

#include <string>

#include "text/Whole16.h"

namespace trimensa {
namespace {

constexpr Colour textColour = Colour::lightGrey;
constexpr Colour endColour = Colour::red;
constexpr int pageRows = 22;
constexpr int endRow = 23;
constexpr float exitAnswer = 3;

float AskChoice(Console& console) {
    console.selectTextScreen();
    console.clearScreen();
    console.setColour(textColour);
    for (int row = 1; row <= 4; ++row)
        console.newLine();
    console.print("WHICH DO YOU WISH HELP WITH....");
    console.newLine();
    for (int row = 6; row <= 8; ++row)
        console.newLine();
    console.print("        < 1 >  FUNCTION KEYS");
    console.newLine();
    console.newLine();
    console.print("        < 2 >  MAIN MENU");
    console.newLine();
    console.newLine();
    console.print("        < 3 >  EXIT HELP");
    console.newLine();
    for (int row = 14; row <= 17; ++row)
        console.newLine();
    return console.inputNumber("WHICH :", Question::bare);
}

// 1 to below 2.5 picks a file; 3 leaves. Every other answer shows the menu again, 2.5 up to
// below 3 too: it would round to a third file that does not exist.
bool IsAcceptedAnswer(float answer) {
    return answer == exitAnswer || (answer >= 1 && answer < 2.5F);
}

void WaitForAnyKey(Console& console) {
    console.waitKey();
}

// Writes the file's lines page by page; returns when its end has been reached.
void ShowPages(Console& console) {
    for (;;) {
        for (int row = 1; row <= pageRows; ++row) {
            if (console.fileAtEnd())
                return;
            const std::string line = console.fileReadLine();
            console.locate(row, 1);
            console.print(line);
            console.newLine();
        }
        WaitForAnyKey(console);  // a key typed while the page was written counts
        console.discardWaitingKeys();
        console.clearScreen();
        if (console.fileAtEnd())
            return;
    }
}

void ShowEndOfFile(Console& console) {
    console.closeFile();
    console.locate(endRow, 1);
    console.setColour(endColour);
    console.print("END OF FILE, PRESS ANY KEY TO CONTINUE:");
    console.setColour(textColour);
    console.discardWaitingKeys();
    WaitForAnyKey(console);
}

}  // namespace

void HelpViewer(Program& program) {
    Console& console = program.console;
    for (;;) {
        program.step = Step::helpMenu;
        const float answer = AskChoice(console);
        if (!IsAcceptedAnswer(answer))
            continue;
        console.clearScreen();
        program.recoveryArmed = true;
        if (answer == exitAnswer)
            return;  // the view arms its keys again, which releases F5
        const auto entry = static_cast<std::size_t>(RoundHalfAway(answer)) - 1;
        program.openingHelpFile = program.helpFileNames[entry];
        program.step = Step::helpOpen;
        console.openForRead(program.openingHelpFile, Fallback::dataFolder);
        program.step = Step::helpPager;
        ShowPages(console);
        ShowEndOfFile(console);
    }
}

}  // namespace trimensa
