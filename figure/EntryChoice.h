#pragma once
// The first screen of both change forms: the range of valid numbers and the question which entry
// to change, answered in blue. The range is tested on the number as typed, before rounding.

#include <optional>
#include <string_view>

#include "shell/Program.h"

namespace trimensa {

// Returns the chosen entry, 1..count, or nothing after the refusal tone. `capacity` keeps the
// choice inside the table when a loaded count exceeds it.
std::optional<int> AskEntryToChange(Program& program, std::string_view rangeLabel,
                                    std::string_view question, int count, int capacity);

}  // namespace trimensa
