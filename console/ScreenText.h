#pragma once
// The text grid as lines of UTF-8, for the terminal the program was started from: the final
// screen stays readable once the window has closed or the terminal is given back.

#include <string>

#include "console/TextScreen.h"

namespace trimensa {

// Blank rows between written ones: kept, so the text keeps its layout, or dropped.
enum class BlankRows { kept, dropped };

// The rows up to the last that is not blank, each without its trailing blanks, each ending "\n".
std::string ScreenText(const TextScreen& screen, BlankRows blankRows);

}  // namespace trimensa
