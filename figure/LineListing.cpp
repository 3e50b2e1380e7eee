// The line listing: a boxed table of number, FROM and TO per row, whole numbers in full. Its
// pauses ask without "? ", unlike the point listing's.

#include "figure/LineListing.h"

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
constexpr int pageRows = 22;

constexpr std::array<int, 3> cellWidths = {5, 5, 5};
constexpr std::array<std::string_view, 3> headings = {" L.# ", " FRO ", " TO  "};
constexpr std::array<std::string_view, 3> rules = {"-----", "-----", "-----"};

void PrintSeparator(Console& console, std::uint8_t bar) {
    console.setColour(listingFrameColour);
    console.printChar(bar);
    console.setColour(valueColour);
}

// Number and endpoints, each ending one column before the next bar.
void PrintLineRow(Console& console, const LineTable& lines, int n) {
    console.setColour(listingFrameColour);
    console.tab(5);
    PrintSeparator(console, box::doubleBar);
    PrintNumberCell(console, static_cast<float>(n), 10);
    PrintSeparator(console, box::singleBar);
    PrintNumberCell(console, lines.fromPoint[n], 16);
    PrintSeparator(console, box::singleBar);
    PrintNumberCell(console, lines.toPoint[n], 22);
    PrintSeparator(console, box::doubleBar);
    console.newLine();
}

}  // namespace

void LineListing(Program& program) {
    Console& console = program.console;
    const Figure& figure = program.figure;
    program.step = Step::lineListing;
    console.setColour(7);
    console.clearScreen();

    PrintListingBorder(console, cellWidths, box::topLeft, box::ruleDown, box::topRight);
    PrintListingTextRow(console, headingColour, headings);
    PrintListingTextRow(console, ruleColour, rules);
    program.lastListing = 1;

    int pageCount = 0;
    // A loaded count may exceed the table; nothing past it is read.
    const int listed = std::min(figure.lineCount, lineCapacity);
    for (int n = 1; n <= listed; ++n) {
        PrintLineRow(console, figure.lines, n);
        if (++pageCount == pageRows) {
            ListingPause(console, pauseColour, Question::bare);
            pageCount = 0;
            console.newLine();
        }
    }
    PrintListingBorder(console, cellWidths, box::bottomLeft, box::ruleUp, box::bottomRight);
    console.newLine();
    console.newLine();
    ListingPause(console, valueColour, Question::bare);
}

}  // namespace trimensa
