/*
 * Draws the parts of an entry form: a heading box, the number of the entry and its questions. The
 * box is drawn from the cursor, but the number always goes to row 10, so each new entry is written
 * over the one before. PrintEntryQuestion sets no row and therefore follows PrintEntryNumber,
 * which leaves the cursor on row 12.
 */
#include "figure/EntryFormLayout.h"

#include <string>

#include "console/BoxCharacters.h"

namespace trimensa {

void DrawEntryFormBox(Console& console, std::string_view text) {
    constexpr int width = 40;
    console.setColour(Colour::red);
    console.printChar(box::topLeft);
    box::PrintRun(console, box::doubleRule, width);
    console.printChar(box::topRight);
    console.newLine();

    console.printChar(box::doubleBar);
    console.setColour(Colour::blue);
    console.print(text);
    console.setColour(Colour::red);
    console.printChar(box::doubleBar);
    console.newLine();

    console.printChar(box::bottomLeft);
    box::PrintRun(console, box::doubleRule, width);
    console.printChar(box::bottomRight);
    console.newLine();
}

void PrintEntryNumber(Console& console, std::string_view label, int number) {
    console.locate(10, 1);
    console.setColour(Colour::lightGrey);
    console.print(label);
    console.setColour(Colour::white);
    console.printNumber(static_cast<float>(number));
    console.newLine();
    console.newLine();
}

void PrintEntryQuestion(Console& console, std::string_view label, int blanks, int promptColumn) {
    console.setColour(Colour::red);
    console.print(label);
    console.setColour(Colour::yellow);
    console.printChar(box::answerMark);
    // For "FROM POINT #  " with 4 blanks and column 16, the label fills columns 1 to 14, the mark
    // takes 15 and the blanks clear 16 to 19; the cursor then returns to 16.
    console.print(std::string(blanks, ' '));
    console.locateColumn(promptColumn);
}

}  // namespace trimensa
