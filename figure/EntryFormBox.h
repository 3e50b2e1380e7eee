#pragma once
// The three-row red box with a blue line of text that heads both entry forms of Create figure.

#include <string_view>

#include "console/Console.h"

namespace trimensa {

// Draws rows 1 to 3 from the top left; `text` is the 40 characters inside the box.
void DrawEntryFormBox(Console& console, std::string_view text);

}  // namespace trimensa
