#pragma once
// Counts as the command line shows them, grouped.

#include <cstddef>
#include <string>

namespace trimensa {

// A count with its thousands set apart by blanks: "12 480".
inline std::string Grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, " ");
    return digits;
}

}  // namespace trimensa
