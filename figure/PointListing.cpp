// The point listing: a boxed table of number and x, y, z per row, coordinates cut to six
// characters. Its pauses ask with "? ", unlike the line listing's.

#include "figure/PointListing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/BoxCharacters.h"
#include "figure/ListingCells.h"
#include "figure/ListingFrame.h"

namespace trimensa {
namespace {

constexpr std::array<int, 4> cellWidths = {5, 8, 8, 8};
constexpr std::array<std::string_view, 4> headings = {" P.# ", " X-COOR ", " Y-COOR ", " Z-COOR "};
constexpr std::array<std::string_view, 4> rules = {"-----", "--------", "--------", "--------"};

// Number and coordinates, each ending one column before the next bar.
void PrintPointRow(Console& console, const Figure& figure, int n) {
    const auto& points = figure.points;
    console.setColour(listingFrameColour);
    console.tab(5);
    PrintCellBar(console, box::doubleBar);
    PrintNumberCell(console, static_cast<float>(n), 10);
    PrintCellBar(console, box::singleBar);
    PrintCoordinateCell(console, points.x[n], 19);
    PrintCellBar(console, box::singleBar);
    PrintCoordinateCell(console, points.y[n], 28);
    PrintCellBar(console, box::singleBar);
    PrintCoordinateCell(console, points.z[n], 37);
    PrintCellBar(console, box::doubleBar);
    console.newLine();
}

}  // namespace

void PointListing(Program& program) {
    Console& console = program.console;
    const Figure& figure = program.figure;
    program.step = Step::pointListing;
    console.setColour(Colour::lightGrey);
    console.clearScreen();

    program.lastListing = 0;
    constexpr ListingLayout layout{cellWidths, headings, rules, 23, Question::marked};  // with "? "
    // A loaded count may exceed the table; nothing past it is read.
    PrintPagedListing(console, layout, figure, std::min(figure.pointCount, pointCapacity),
                      PrintPointRow);
}

}  // namespace trimensa
