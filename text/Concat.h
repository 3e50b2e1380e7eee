#pragma once
// Messages put together from pieces, in one allocation (and without the chains of operator+ that
// GCC 12's optimiser misreads as overlapping copies).

#include <initializer_list>
#include <string>
#include <string_view>

namespace trimensa {

inline std::string Concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts)
        text += part;
    return text;
}

// A name or a value as a message quotes it: 'HOUSE.FIG'.
inline std::string Quoted(std::string_view text) {
    return Concat({"'", text, "'"});
}

// A count with its thousands set apart by blanks: "12 480".
inline std::string Grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, " ");
    return digits;
}

}  // namespace trimensa
