// The line listing: a boxed table of number, FROM and TO per row, whole numbers in full. Its
// pauses ask without "? ", unlike the point listing's.

#include "figure/LineListing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "figure/BoxCharacters.h"
#include "figure/ListingCells.h"

namespace trimensa {
namespace {

constexpr int frameColour = 4;
constexpr int headingColour = 14;
constexpr int ruleColour = 12;
constexpr int valueColour = 1;
constexpr int pageRows = 22;

void PrintBorder(Console& console, std::uint8_t left, std::uint8_t joint, std::uint8_t right) {
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(left);
    box::PrintRun(console, box::doubleRule, 5);
    for (int column = 0; column < 2; ++column) {
        console.printChar(joint);
        box::PrintRun(console, box::doubleRule, 5);
    }
    console.printChar(right);
    console.newLine();
}

// A row of the three cells between the frame: the texts in `cellColour`, the bars in the frame's.
void PrintTextRow(Console& console, int cellColour, const std::array<std::string_view, 3>& cells) {
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(box::doubleBar);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            console.setColour(frameColour);
            console.printChar(box::singleBar);
        }
        console.setColour(cellColour);
        console.print(cells[i]);
    }
    console.setColour(frameColour);
    console.printChar(box::doubleBar);
    console.newLine();
}

void PrintLineRow(Console& console, const LineTable& lines, int n) {
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(box::doubleBar);
    console.setColour(valueColour);
    PrintNumberCell(console, static_cast<float>(n), 10);
    console.setColour(frameColour);
    console.printChar(box::singleBar);
    console.setColour(valueColour);
    PrintNumberCell(console, lines.fromPoint[n], 16);
    console.setColour(frameColour);
    console.printChar(box::singleBar);
    console.setColour(valueColour);
    PrintNumberCell(console, lines.toPoint[n], 22);
    console.setColour(frameColour);
    console.printChar(box::doubleBar);
    console.newLine();
}

// "PRESS <ENTER>" and a typed line without "? "; what is typed is ignored.
void Pause(Console& console, int colour) {
    console.setColour(colour);
    console.print("PRESS <ENTER>");
    console.inputText("", Question::bare);
}

}  // namespace

void LineListing(Program& program) {
    Console& console = program.console;
    const Figure& figure = program.figure;
    program.step = Step::lineListing;
    console.setColour(7);
    console.clearScreen();

    PrintBorder(console, box::topLeft, box::ruleDown, box::topRight);
    PrintTextRow(console, headingColour, {" L.# ", " FRO ", " TO  "});
    PrintTextRow(console, ruleColour, {"-----", "-----", "-----"});
    program.lastListing = 1;

    int pageCount = 0;
    // A loaded count may exceed the table; nothing past it is read.
    const int listed = std::min(figure.lineCount, lineCapacity);
    for (int n = 1; n <= listed; ++n) {
        PrintLineRow(console, figure.lines, n);
        if (++pageCount == pageRows) {
            Pause(console, 15);
            pageCount = 0;
            console.newLine();
        }
    }
    PrintBorder(console, box::bottomLeft, box::ruleUp, box::bottomRight);
    console.newLine();
    console.newLine();
    Pause(console, valueColour);
}

}  // namespace trimensa
