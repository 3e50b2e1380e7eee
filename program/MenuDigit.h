#pragma once
// The menus' one way of reading a choice: a single key, no Enter, that names an option.

#include "program/Program.h"

namespace trimensa {

// Whether an option may be picked now (the main menu's options that need a figure).
using OptionAvailable = bool (*)(const Program& program, int option);

// Waits for a key that names an option from 1 to `highest` that `available` accepts (every one
// of them without it); every other key gives the refusal tone and changes nothing.
int ReadMenuDigit(Program& program, int highest, OptionAvailable available = nullptr);

}  // namespace trimensa
