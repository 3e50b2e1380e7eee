#pragma once
// The PC's 16 text colours in the terminal: as 16 colours where it has them, else as 8 with bold
// for the bright ones, else as plain text with bold for the bright ones. Colour pairs are made
// as they are first needed (the program uses few of them); pair 0, the terminal's own colours,
// stands in only if the terminal runs out of pairs.

#include <array>
#include <cstdint>

#include "frontends/term/Curses.h"

namespace trimensa {

class TermPalette {
  public:
    // After the screen is set up: starts colours if the terminal has them.
    void start();

    struct Look {
        attr_t attributes = A_NORMAL;
        short pair = 0;
    };
    // Foreground and background, each one of the 16 text colours.
    Look look(int foreground, int background);

  private:
    enum class Depth { none, eight, sixteen };
    Depth depth_ = Depth::none;
    std::array<short, 16 * 16> pairs_{};  // by curses foreground and background; 0: not made yet
    short nextPair_ = 1;
};

}  // namespace trimensa
