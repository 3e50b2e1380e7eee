#pragma once
// Text as the command line shows it: safe for a terminal, counts grouped.

#include <string>
#include <string_view>

namespace trimensa {

// The text as it may go to a terminal: control characters (C0, DEL and, in UTF-8, C1) are shown
// as \xNN, so that a file name or a script cannot retitle or reprogram the user's terminal.
std::string Printable(std::string_view text);

// A count with its thousands set apart by blanks: "12 480".
inline std::string Grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, " ");
    return digits;
}

}  // namespace trimensa
