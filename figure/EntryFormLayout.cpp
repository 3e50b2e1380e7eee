#include "figure/EntryFormLayout.h"

#include <string>

#include "figure/BoxCharacters.h"

namespace trimensa {

void DrawEntryFormBox(Console& console, std::string_view text) {
    constexpr int width = 40;
    console.setColour(4);
    console.printChar(box::topLeft);
    box::PrintRun(console, box::doubleRule, width);
    console.printChar(box::topRight);
    console.newLine();

    console.printChar(box::doubleBar);
    console.setColour(1);
    console.print(text);
    console.setColour(4);
    console.printChar(box::doubleBar);
    console.newLine();

    console.printChar(box::bottomLeft);
    box::PrintRun(console, box::doubleRule, width);
    console.printChar(box::bottomRight);
    console.newLine();
}

void PrintEntryNumber(Console& console, std::string_view label, int number) {
    console.locate(10, 1);
    console.setColour(7);
    console.print(label);
    console.setColour(15);
    console.printNumber(static_cast<float>(number));
    console.newLine();
    console.newLine();
}

void PrintEntryQuestion(Console& console, std::string_view label, int blanks, int promptColumn) {
    console.setColour(4);
    console.print(label);
    console.setColour(14);
    console.printChar(box::answerMark);
    console.print(std::string(blanks, ' '));
    console.locateColumn(promptColumn);
}

}  // namespace trimensa
