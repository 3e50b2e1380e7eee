/*
 * Draws a three-row double-ruled box around one line of text, from the cursor's position down, 42
 * columns wide with its sides.
 */
#include "figure/EntryFormBox.h"

#include "figure/BoxCharacters.h"

namespace trimensa {

void DrawEntryFormBox(Console& console, std::string_view text) {
    // The text is neither padded nor cut to this width, so any other length puts the right bar out
    // of line with the corners.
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

}  // namespace trimensa
