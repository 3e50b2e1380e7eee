#pragma once
// The 16 colours of the text screen, by the names the PC gives them: 0-7 the dark ones, 8-15
// their bright forms (light grey is the ordinary text colour, 15 the bright white).

#include <cstdint>

namespace trimensa {

enum class Colour : std::uint8_t {
    black,
    blue,
    green,
    cyan,
    red,
    magenta,
    brown,
    lightGrey,
    darkGrey,
    lightBlue,
    lightGreen,
    lightCyan,
    lightRed,
    lightMagenta,
    yellow,
    white,
};

// The colour's number 0-15, as screen cells and snapshots hold it.
constexpr int ColourNumber(Colour colour) {
    return static_cast<int>(colour);
}

}  // namespace trimensa
