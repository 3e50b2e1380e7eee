// The main menu: eight boxed options, three of them dark grey while there is no figure; one key
// picks an option, and a refused key buzzes. The prompt asks for Enter after the digit: that
// Enter, the next key after the digit however late it comes, belongs to the choice and never
// reaches the option's first form.

#include <array>
#include <string_view>

#include "console/BoxCharacters.h"
#include "figure/CreateFigure.h"
#include "figure/EditMenu.h"
#include "files/DirectoryListing.h"
#include "files/SaveLoad.h"
#include "program/MenuDigit.h"
#include "shell/Shell.h"
#include "viewer/View.h"

namespace trimensa {
namespace {

constexpr Colour frameColour = Colour::blue;
constexpr Colour labelColour = Colour::lightGrey;
// Also the colour of the words LOW INTENSITY below the box, so the legend shows the very shade it
// explains.
constexpr Colour unavailableColour = Colour::darkGrey;

// Indexed by the option number itself; the empty entry 0 keeps label 1 at index 1.
constexpr std::array<std::string_view, 9> labels = {
    "",
    "  < 1 >    Create a figure",
    "  < 2 >    Edit a figure",
    "  < 3 >    View the figure",
    "  < 4 >    Clear memory",
    "  < 5 >    Save a figure",
    "  < 6 >    Load a figure",
    "  < 7 >    Directory",
    "  < 8 >    End program (Quit)",
};

// View, edit and save work on an existing figure; the other five options can start without one.
bool NeedsFigure(int option) {
    return option == 2 || option == 3 || option == 5;
}

// Used both to colour the labels and to tell ReadMenuDigit which digits to accept, so a grey
// option and a refused key cannot drift apart.
bool Available(const Program& program, int option) {
    return !NeedsFigure(option) || program.figure.figurePresent;
}

// A frame row of the box: left corner, double rule, middle joint, double rule, right corner.
void PrintRule(Console& console, std::uint8_t left, std::uint8_t middle, std::uint8_t right) {
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(left);
    // The corner stands in column 5, so 32 rules fill columns 6 to 37, the joint falls in 38, 34
    // rules fill 39 to 72 and the right corner lands in 73. PrintFrameRow and PrintOptionRow tab
    // to the same 5, 38 and 73; change them together.
    for (int column = 6; column <= 37; ++column)
        console.printChar(box::doubleRule);
    console.printChar(middle);
    for (int column = 39; column <= 72; ++column)
        console.printChar(box::doubleRule);
    console.printChar(right);
    console.newLine();
}

// A row with bars and no text, which spaces the options apart and from the rules.
void PrintFrameRow(Console& console) {
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(box::doubleBar);
    console.tab(38);
    console.printChar(box::singleBar);
    console.tab(73);
    console.printChar(box::doubleBar);
    console.newLine();
}

void PrintOptionRow(const Program& program, int leftOption, int rightOption) {
    Console& console = program.console;
    // Puts the frame colour back after the label, because the caller draws the next bar without
    // setting a colour.
    auto label = [&](int option) {
        console.setColour(Available(program, option) ? labelColour : unavailableColour);
        console.print(labels[option]);
        console.setColour(frameColour);
    };
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(box::doubleBar);
    label(leftOption);
    // Tabbing to a fixed column keeps the middle bar in line whatever the length of the left
    // label.
    console.tab(38);
    console.printChar(box::singleBar);
    label(rightOption);
    console.tab(73);
    console.printChar(box::doubleBar);
    console.newLine();
}

void DrawMenu(Program& program) {
    Console& console = program.console;
    console.selectTextScreen();
    console.clearScreen();

    console.setColour(Colour::red);
    console.print("                     TRIMENSA  by Quintaro");
    console.newLine();
    console.setColour(Colour::yellow);
    console.print("                     ---------------------------------------");
    console.newLine();
    for (int row = 3; row <= 5; ++row)
        console.newLine();

    PrintRule(console, box::topLeft, box::ruleDown, box::topRight);
    // The left half holds options 1 to 4 and the right half 5 to 8: pair 0 gives 1 and 5, pair 3
    // gives 4 and 8.
    for (int pair = 0; pair < 4; ++pair) {
        PrintFrameRow(console);
        PrintOptionRow(program, 1 + pair, 5 + pair);
    }
    PrintFrameRow(console);
    PrintRule(console, box::bottomLeft, box::ruleUp, box::bottomRight);

    console.newLine();
    console.newLine();
    console.setColour(unavailableColour);
    console.print("LOW INTENSITY ");
    console.setColour(labelColour);
    console.print("currently unavailable.");
    console.newLine();
    console.newLine();
    console.setColour(Colour::red);
    console.print("TYPE OPTION NUMBER AND PRESS <ENTER> :");
    console.setColour(Colour::yellow);
    console.beep();
}

}  // namespace

// A failure in a command leaves this loop as an exception; RunFromMainMenu catches it, and may
// call the menu again.
Continuation MainMenu(Program& program) {
    Console& console = program.console;
    for (;;) {
        // Set on each pass, since a command may have left its own step behind and a failure while
        // drawing would be reported under it.
        program.step = Step::mainMenu;
        console.keyboard().setTrapsActive(
            false);  // outside the view the view keys are ordinary keys
        DrawMenu(program);
        const int choice = ReadMenuDigit(program, 8, Available);
        // Has to come before the command starts, or the Enter would answer its first question.
        console.keyboard().swallowConfirmingEnter();
        console.printNumber(static_cast<float>(choice));
        switch (choice) {
            case 1:
                CreateFigure(program);
                break;
            case 2:
                EditMenu(program);
                break;
            case 3:
                // Starts at resetBounds, whereas RunFromMainMenu comes back into the view at
                // screenSetup after a missing help file.
                ViewFigure(program, PipelineStep::resetBounds);
                break;
            case 4:
                // The one choice that returns; after the others the loop redraws the menu, so the
                // colours follow a figure just made or loaded.
                return ClearMemory(program);
            case 5:
                SaveFigure(program);
                break;
            case 6:
                LoadFigure(program);
                break;
            case 7:
                DirectoryListing(program);
                break;
            case 8:
                // Never comes back: EndProgram throws ProgramEnd, so no break is needed.
                EndProgram(program);
        }
    }
}

}  // namespace trimensa
