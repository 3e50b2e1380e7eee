#pragma once
// The frame both listings draw: red borders and bars around the cells of a table, heading and
// rule rows, the rows of the entries with the "PRESS <ENTER>" pauses between pages, and the final
// pause. Every row starts at column 5.

#include <cstdint>
#include <span>
#include <string_view>

#include "console/Console.h"
#include "program/Figure.h"

namespace trimensa {

inline constexpr Colour listingFrameColour = Colour::red;
inline constexpr Colour listingValueColour = Colour::blue;

// What tells the two listings apart.
struct ListingLayout {
    std::span<const int> cellWidths;
    std::span<const std::string_view> headings;
    std::span<const std::string_view> rules;
    int pageRows;            // rows between two pauses
    Question pauseQuestion;  // whether the pauses show "? "
};

// Prints the table row of entry n (from column 5, ending the line).
using ListingRowPrinter = void (*)(Console& console, const Figure& figure, int n);

// The whole table: borders, headings, rule, `rows` entries with a pause after every page, the
// bottom border, two empty lines and the final pause.
void PrintPagedListing(Console& console, const ListingLayout& layout, const Figure& figure,
                       int rows, ListingRowPrinter printRow);

// A bar of the frame; what follows it is printed in the value colour.
void PrintCellBar(Console& console, std::uint8_t bar);

}  // namespace trimensa
