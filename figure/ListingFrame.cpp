/*
 * Prints a framed table straight to the console, top to bottom, with a wait for the user after
 * each full page and once more at the end. PrintPagedListing draws the borders and heading rows
 * itself and leaves each entry to the row printer it is given, which uses PrintCellBar to switch
 * between frame and value colours. Nothing measures or pads the cells, so the widths, the texts
 * and the row printer's columns must agree or the bars fall out of line.
 */
#include "figure/ListingFrame.h"

#include "console/BoxCharacters.h"

namespace trimensa {
namespace {

constexpr Colour headingColour = Colour::yellow;
constexpr Colour ruleColour = Colour::lightRed;
constexpr Colour pauseColour = Colour::white;

// A border row: `left`, then per cell its width of double rule with `joint` between, `right`.
void PrintBorder(Console& console, std::span<const int> widths, std::uint8_t left,
                 std::uint8_t joint, std::uint8_t right) {
    console.setColour(listingFrameColour);
    console.tab(5);
    console.printChar(left);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i > 0)
            console.printChar(joint);
        box::PrintRun(console, box::doubleRule, widths[i]);
    }
    console.printChar(right);
    console.newLine();
}

// A row of texts, one per cell, in `cellColour` between the frame's bars.
void PrintTextRow(Console& console, Colour cellColour, std::span<const std::string_view> cells) {
    console.setColour(listingFrameColour);
    console.tab(5);
    console.printChar(box::doubleBar);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            console.setColour(listingFrameColour);
            console.printChar(box::singleBar);
        }
        console.setColour(cellColour);
        // Printed as it stands, so each text must be exactly as long as its entry in cellWidths.
        console.print(cells[i]);
    }
    console.setColour(listingFrameColour);
    console.printChar(box::doubleBar);
    console.newLine();
}

// "PRESS <ENTER>" in `colour` and a typed line, with or without "? "; what is typed is ignored.
void Pause(Console& console, Colour colour, Question question) {
    console.setColour(colour);
    console.print("PRESS <ENTER>");
    console.inputText("", question);
}

}  // namespace

void PrintPagedListing(Console& console, const ListingLayout& layout, const Figure& figure,
                       int rows, ListingRowPrinter printRow) {
    PrintBorder(console, layout.cellWidths, box::topLeft, box::ruleDown, box::topRight);
    PrintTextRow(console, headingColour, layout.headings);
    PrintTextRow(console, ruleColour, layout.rules);
    int pageCount = 0;
    // Entries count from 1, and with no rows the headings, the bottom border and the final pause
    // still appear.
    for (int n = 1; n <= rows; ++n) {
        printRow(console, figure, n);
        // With 23 rows to a page, 45 entries pause after row 23 and at the end; 46 entries pause
        // after row 46 and then again below the border.
        if (++pageCount == layout.pageRows) {
            Pause(console, pauseColour, layout.pauseQuestion);
            pageCount = 0;
            console.newLine();
        }
    }
    PrintBorder(console, layout.cellWidths, box::bottomLeft, box::ruleUp, box::bottomRight);
    console.newLine();
    console.newLine();
    Pause(console, listingValueColour, layout.pauseQuestion);
}

void PrintCellBar(Console& console, std::uint8_t bar) {
    console.setColour(listingFrameColour);
    console.printChar(bar);
    console.setColour(listingValueColour);
}

}  // namespace trimensa
