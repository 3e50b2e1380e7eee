#pragma once
// The text grid as lines of UTF-8, for the terminal the program was started from: after a run
// that ended with an error the report stays readable once the window has closed.

#include <string>

namespace trimensa {

class Console;

// The rows up to the last that is not blank, each without its trailing blanks, each ending "\n".
std::string ScreenText(const Console& console);

}  // namespace trimensa
