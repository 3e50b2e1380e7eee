// The point listing: a boxed table of number and x, y, z per row, coordinates cut to six
// characters. Its pauses ask with "? ", unlike the line listing's.

#include "figure/PointListing.h"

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
constexpr int pageRows = 23;

void PrintBorder(Console& console, std::uint8_t left, std::uint8_t joint, std::uint8_t right) {
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(left);
    box::PrintRun(console, box::doubleRule, 5);
    for (int column = 0; column < 3; ++column) {
        console.printChar(joint);
        box::PrintRun(console, box::doubleRule, 8);
    }
    console.printChar(right);
    console.newLine();
}

// A row of the four cells between the frame: the texts in `cellColour`, the bars in the frame's.
void PrintTextRow(Console& console, int cellColour, const std::array<std::string_view, 4>& cells) {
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

void PrintPointRow(Console& console, const PointTable& points, int n) {
    console.setColour(frameColour);
    console.tab(5);
    console.printChar(box::doubleBar);
    console.setColour(valueColour);
    PrintNumberCell(console, static_cast<float>(n), 10);
    const float coordinates[] = {points.x[n], points.y[n], points.z[n]};
    int lastColumn = 19;
    for (float value : coordinates) {
        console.setColour(frameColour);
        console.printChar(box::singleBar);
        console.setColour(valueColour);
        PrintCoordinateCell(console, value, lastColumn);
        lastColumn += 9;
    }
    console.setColour(frameColour);
    console.printChar(box::doubleBar);
    console.newLine();
}

// "PRESS <ENTER>" and a typed line with "? "; what is typed is ignored.
void Pause(Console& console, int colour) {
    console.setColour(colour);
    console.print("PRESS <ENTER>");
    console.inputText("", Question::marked);
}

}  // namespace

void PointListing(Program& program) {
    Console& console = program.console;
    const Figure& figure = program.figure;
    program.step = Step::pointListing;
    console.setColour(7);
    console.clearScreen();

    PrintBorder(console, box::topLeft, box::ruleDown, box::topRight);
    PrintTextRow(console, headingColour, {" P.# ", " X-COOR ", " Y-COOR ", " Z-COOR "});
    PrintTextRow(console, ruleColour, {"-----", "--------", "--------", "--------"});
    program.lastListing = 0;

    int pageCount = 0;
    // A loaded count may exceed the table; nothing past it is read.
    const int listed = std::min(figure.pointCount, pointCapacity);
    for (int n = 1; n <= listed; ++n) {
        PrintPointRow(console, figure.points, n);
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
