#pragma once
// The frame both listings draw: red borders and bars around the cells of a table, heading and
// rule rows, and the "PRESS <ENTER>" pauses. Every row starts at column 5.

#include <cstdint>
#include <span>
#include <string_view>

#include "console/Console.h"

namespace trimensa {

inline constexpr int listingFrameColour = 4;

// A border row: `left`, then per cell its width of double rule with `joint` between, `right`.
void PrintListingBorder(Console& console, std::span<const int> widths, std::uint8_t left,
                        std::uint8_t joint, std::uint8_t right);

// A row of texts, one per cell, in `cellColour` between the frame's bars.
void PrintListingTextRow(Console& console, int cellColour, std::span<const std::string_view> cells);

// "PRESS <ENTER>" in `colour` and a typed line, with or without "? "; what is typed is ignored.
void ListingPause(Console& console, int colour, Question question);

}  // namespace trimensa
