// The point listing: a boxed table of number and x, y, z per row, coordinates cut to six
// characters. Its pauses ask with "? ", unlike the line listing's.

#include "figure/PointListing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "figure/BoxCharacters.h"
#include "figure/ListingCells.h"
#include "figure/ListingFrame.h"

namespace trimensa {
namespace {

constexpr int headingColour = 14;
constexpr int ruleColour = 12;
constexpr int valueColour = 1;
constexpr int pauseColour = 15;
constexpr int pageRows = 23;

constexpr std::array<int, 4> cellWidths = {5, 8, 8, 8};
constexpr std::array<std::string_view, 4> headings = {" P.# ", " X-COOR ", " Y-COOR ", " Z-COOR "};
constexpr std::array<std::string_view, 4> rules = {"-----", "--------", "--------", "--------"};

void PrintSeparator(Console& console, std::uint8_t bar) {
    console.setColour(listingFrameColour);
    console.printChar(bar);
    console.setColour(valueColour);
}

// Number and coordinates, each ending one column before the next bar.
void PrintPointRow(Console& console, const PointTable& points, int n) {
    console.setColour(listingFrameColour);
    console.tab(5);
    PrintSeparator(console, box::doubleBar);
    PrintNumberCell(console, static_cast<float>(n), 10);
    PrintSeparator(console, box::singleBar);
    PrintCoordinateCell(console, points.x[n], 19);
    PrintSeparator(console, box::singleBar);
    PrintCoordinateCell(console, points.y[n], 28);
    PrintSeparator(console, box::singleBar);
    PrintCoordinateCell(console, points.z[n], 37);
    PrintSeparator(console, box::doubleBar);
    console.newLine();
}

}  // namespace

void PointListing(Program& program) {
    Console& console = program.console;
    const Figure& figure = program.figure;
    program.step = Step::pointListing;
    console.setColour(7);
    console.clearScreen();

    PrintListingBorder(console, cellWidths, box::topLeft, box::ruleDown, box::topRight);
    PrintListingTextRow(console, headingColour, headings);
    PrintListingTextRow(console, ruleColour, rules);
    program.lastListing = 0;

    int pageCount = 0;
    // A loaded count may exceed the table; nothing past it is read.
    const int listed = std::min(figure.pointCount, pointCapacity);
    for (int n = 1; n <= listed; ++n) {
        PrintPointRow(console, figure.points, n);
        if (++pageCount == pageRows) {
            ListingPause(console, pauseColour, Question::marked);
            pageCount = 0;
            console.newLine();
        }
    }
    PrintListingBorder(console, cellWidths, box::bottomLeft, box::ruleUp, box::bottomRight);
    console.newLine();
    console.newLine();
    ListingPause(console, valueColour, Question::marked);
}

}  // namespace trimensa
