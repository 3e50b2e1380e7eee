#pragma once
// Keys as ncurses delivers them (get_wch: a character, or a key code with keypad on) turned into
// the PC's key presses.

#include <cwchar>
#include <optional>

#include "console/Keys.h"

namespace trimensa {

// status is what get_wch returned (OK or KEY_CODE_YES), code the character or key code. Keys the
// PC has no counterpart for give nothing.
std::optional<KeyPress> KeyFromCurses(int status, wint_t code);

}  // namespace trimensa
