// The edit menu: four boxed choices, one key without Enter; a refused key buzzes. Choice 3
// changes whichever kind of entry was listed last.

#include "figure/EditMenu.h"

#include <array>
#include <string_view>

#include "console/BoxCharacters.h"
#include "figure/ChangeLine.h"
#include "figure/ChangePoint.h"
#include "figure/LineListing.h"
#include "figure/PointListing.h"
#include "program/MenuDigit.h"

namespace trimensa {
namespace {

constexpr Colour frameColour = Colour::red;
// The left corner takes column 1 and the rule columns 2 to 16, so the right corner lands on column
// 17. rightColumn has to stay boxWidth + 2, or the bars of the rows no longer meet the corners.
constexpr int boxWidth = 15;
constexpr int rightColumn = 17;

struct Choice {
    std::string_view label;
    std::string_view name;
};

// The size of this table is the highest digit EditMenu asks for, and the switch there goes by
// position. A new entry needs its own case as well, or choosing it would leave the menu. Label and
// name together must fit the 15 columns inside the box; the longest now take 7 + 6 = 13.
constexpr std::array<Choice, 4> choices = {{
    {"  -1-  ", "Points"},
    {"  -2-  ", "LINES"},
    {"  -3-  ", "Change"},
    {"  -4-  ", "Quit"},
}};

void PrintBorder(Console& console, std::uint8_t left, std::uint8_t right) {
    console.printChar(left);
    box::PrintRun(console, box::doubleRule, boxWidth);
    console.printChar(right);
    console.newLine();
}

void PrintEmptyRow(Console& console) {
    console.printChar(box::doubleBar);
    console.tab(rightColumn);
    console.printChar(box::doubleBar);
    console.newLine();
}

void DrawMenu(Console& console) {
    console.setColour(Colour::lightGrey);
    console.clearScreen();
    console.setColour(frameColour);
    PrintBorder(console, box::topLeft, box::topRight);
    PrintEmptyRow(console);
    for (const Choice& choice : choices) {
        console.printChar(box::doubleBar);
        console.setColour(Colour::lightGrey);
        console.print(choice.label);
        console.setColour(Colour::blue);
        console.print(choice.name);
        // The label and name changed the colour, so the frame's is restored before the right bar.
        console.setColour(frameColour);
        console.tab(rightColumn);
        console.printChar(box::doubleBar);
        console.newLine();
    }
    PrintEmptyRow(console);
    PrintBorder(console, box::bottomLeft, box::bottomRight);
    console.newLine();
    console.newLine();

    console.setColour(Colour::lightGrey);
    console.print("ENTER CHOICE ");
    console.setColour(Colour::yellow);
    console.printChar(box::answerMark);
    console.setColour(Colour::lightGrey);
    console.beep();
    console.beep();
}

}  // namespace

void EditMenu(Program& program) {
    Console& console = program.console;
    for (;;) {
        // Set on every pass, because the listings and change forms set steps of their own.
        program.step = Step::editMenu;
        DrawMenu(console);
        const int choice = ReadMenuDigit(program, static_cast<int>(choices.size()));
        console.printNumber(static_cast<float>(choice));
        console.beep();
        switch (choice) {
            case 1:
                PointListing(program);
                break;
            case 2:
                LineListing(program);
                break;
            case 3:
                // LineListing sets this to 1, which sends the choice to ChangeLine; at 0 it goes
                // to the points.
                if (program.lastListing == 0) {
                    ChangePoint(program);
                } else {
                    ChangeLine(program);
                }
                break;
            // Choice 4 has no case of its own and returns to the caller here.
            default:
                return;
        }
    }
}

}  // namespace trimensa
