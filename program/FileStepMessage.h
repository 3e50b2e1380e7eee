#pragma once
// The one message of a file step that failed (a save, a load, a directory): under what is on the
// screen, the probable cause and its second line, then Enter, after which the main menu follows.

#include <string_view>

#include "console/Console.h"

namespace trimensa {

// The first line of every message of a failed file step, the missing help file's too.
inline constexpr std::string_view probableCauseLine = "ERROR -- (PROBALBLE CAUSE)...";

// Closes every file, prints the message and waits for Enter.
void ShowFileStepMessage(Console& console, std::string_view secondLine);

}  // namespace trimensa
