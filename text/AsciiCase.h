#pragma once
// Letter case as DOS and the program's own names know it: only the letters a to z change case,
// whatever the locale, so that a byte beyond ASCII (a code-page-437 character, a part of UTF-8)
// is never changed.

#include <string>
#include <string_view>

namespace trimensa {

constexpr char AsciiUpper(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                                : character;
}

constexpr char AsciiLower(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                : character;
}

inline std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& character : upper)
        character = AsciiUpper(character);
    return upper;
}

inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& character : lower)
        character = AsciiLower(character);
    return lower;
}

}  // namespace trimensa
