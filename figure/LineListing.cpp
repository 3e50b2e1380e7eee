// The line listing: a boxed table of number, FROM and TO per row, whole numbers in full. Its
// pauses ask without "? ", unlike the point listing's.

#include "figure/LineListing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/BoxCharacters.h"
#include "figure/ListingCells.h"
#include "figure/ListingFrame.h"

namespace trimensa {
namespace {

constexpr std::array<int, 3> cellWidths = {5, 5, 5};
constexpr std::array<std::string_view, 3> headings = {" L.# ", " FRO ", " TO  "};
constexpr std::array<std::string_view, 3> rules = {"-----", "-----", "-----"};

// Number and endpoints, each ending one column before the next bar.
void PrintLineRow(Console& console, const Figure& figure, int n) {
    const auto& lines = figure.lines;
    console.setColour(listingFrameColour);
    console.tab(5);
    PrintCellBar(console, box::doubleBar);
    PrintNumberCell(console, static_cast<float>(n), 10);
    PrintCellBar(console, box::singleBar);
    PrintNumberCell(console, lines.fromPoint[n], 16);
    PrintCellBar(console, box::singleBar);
    PrintNumberCell(console, lines.toPoint[n], 22);
    PrintCellBar(console, box::doubleBar);
    console.newLine();
}

}  // namespace

void LineListing(Program& program) {
    Console& console = program.console;
    const Figure& figure = program.figure;
    program.step = Step::lineListing;
    console.setColour(Colour::lightGrey);
    console.clearScreen();

    program.lastListing = 1;
    constexpr ListingLayout layout{cellWidths, headings, rules, 22, Question::bare};  // no "? "
    // A loaded count may exceed the table; nothing past it is read.
    PrintPagedListing(console, layout, figure, std::min(figure.lineCount, lineCapacity),
                      PrintLineRow);
}

}  // namespace trimensa
