#pragma once
// The screens of both change forms: the range of valid numbers and the question which entry to
// change, answered in blue (the range is tested on the number as typed, before rounding); then the
// old values and the questions for the new ones.

#include <optional>
#include <string_view>

#include "program/Program.h"

namespace trimensa {

// Returns the chosen entry, 1..count, or nothing after the refusal tone. `capacity` keeps the
// choice inside the table when a loaded count exceeds it.
std::optional<int> AskEntryToChange(Program& program, std::string_view rangeLabel,
                                    std::string_view question, int count, int capacity);

// "OLD X-" and the value in the number form, on a line of its own.
void PrintOldValue(Console& console, std::string_view label, float value);

// The green label of a new value and the yellow mark its answer is typed after.
void PrintNewValueQuestion(Console& console, std::string_view label);

}  // namespace trimensa
