#pragma once
// What both entry forms of Create figure draw: the three-row red box with a blue line of text,
// the number of the entry about to be typed on row 10, and the questions below it.

#include <string_view>

#include "console/Console.h"

namespace trimensa {

// Rows 1 to 3 from the top left; `text` is the 40 characters inside the box.
void DrawEntryFormBox(Console& console, std::string_view text);

// Row 10: the white label and the bright white number, then an empty row 11.
void PrintEntryNumber(Console& console, std::string_view label, int number);

// A red label, the yellow answer mark and `blanks` blanks after it (clearing where the previous
// answer began), the cursor then at `promptColumn`, the colour still yellow.
void PrintEntryQuestion(Console& console, std::string_view label, int blanks, int promptColumn);

}  // namespace trimensa
