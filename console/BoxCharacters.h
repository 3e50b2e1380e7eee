#pragma once
// The code-page-437 characters the menus, forms and listings draw their boxes with, and a run
// of one of them.

#include <cstdint>

#include "console/Console.h"

namespace trimensa::box {

inline constexpr std::uint8_t topLeft = 201;
inline constexpr std::uint8_t topRight = 187;
inline constexpr std::uint8_t bottomLeft = 200;
inline constexpr std::uint8_t bottomRight = 188;
inline constexpr std::uint8_t doubleRule = 205;
inline constexpr std::uint8_t doubleBar = 186;
inline constexpr std::uint8_t ruleDown = 209;  // double rule with a single line down
inline constexpr std::uint8_t ruleUp = 207;    // double rule with a single line up
inline constexpr std::uint8_t singleBar = 179;
inline constexpr std::uint8_t answerMark = 175;  // where an answer is typed

inline void PrintRun(Console& console, std::uint8_t character, int count) {
    for (int i = 0; i < count; ++i)
        console.printChar(character);
}

}  // namespace trimensa::box
