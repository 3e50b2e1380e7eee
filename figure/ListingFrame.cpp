#include "figure/ListingFrame.h"

#include "figure/BoxCharacters.h"

namespace trimensa {

void PrintListingBorder(Console& console, std::span<const int> widths, std::uint8_t left,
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

void PrintListingTextRow(Console& console, int cellColour,
                         std::span<const std::string_view> cells) {
    console.setColour(listingFrameColour);
    console.tab(5);
    console.printChar(box::doubleBar);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            console.setColour(listingFrameColour);
            console.printChar(box::singleBar);
        }
        console.setColour(cellColour);
        console.print(cells[i]);
    }
    console.setColour(listingFrameColour);
    console.printChar(box::doubleBar);
    console.newLine();
}

void ListingPause(Console& console, int colour, Question question) {
    console.setColour(colour);
    console.print("PRESS <ENTER>");
    console.inputText("", question);
}

}  // namespace trimensa
