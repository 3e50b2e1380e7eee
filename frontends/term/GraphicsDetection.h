#pragma once
// Which picture the terminal gets of the graphics screen, and the size of its cells in pixels.
// Asked for by hand, or found out by asking the terminal (with a short wait: a terminal that
// answers nothing gets braille dots after it). Under tmux or screen the view is in braille unless
// asked otherwise, since a picture passed through a multiplexer seldom arrives whole; the Linux
// console has no pictures either.

#include <cstdint>
#include <string>

#include "console/Host.h"
#include "frontends/term/PixelLayout.h"
#include "frontends/term/TerminalAnswers.h"

namespace trimensa {

inline constexpr int answerWaitMs = 250;

struct TerminalPlace {
    bool multiplexer = false;  // under tmux, screen or the like
    bool linuxConsole = false;
    CellPixels windowCell;  // as the terminal's size in pixels tells (0 if it does not)
};

// A cell as large as a terminal may tell it: at most 256 x 256 pixels.
CellPixels BoundedCell(CellPixels cell);

// Where the program runs, from its environment and the terminal's size.
TerminalPlace FindTerminalPlace(int columns, int lines, int xPixels, int yPixels);

struct GraphicsChoice {
    TerminalGraphics kind = TerminalGraphics::braille;
    CellPixels cell;        // at most 256 x 256
    PixelLimit sixelLimit;  // as the terminal tells, and at most 8192 x 8192
};

// Whether the terminal is asked, and what: nothing for braille, under a multiplexer or in the
// Linux console unless a picture is asked for by hand.
bool AsksTheTerminal(TerminalGraphics asked, const TerminalPlace& place);
std::string QuestionsFor(TerminalGraphics asked, const TerminalPlace& place);
// The choice, from what was asked on the command line and what the terminal answered.
GraphicsChoice ChooseGraphics(TerminalGraphics asked, const TerminalPlace& place,
                              const TerminalAnswers& answers, int columns, int lines);

struct Detection {
    GraphicsChoice choice;
    bool unanswered = false;  // the terminal was asked and its answer did not come in time
    std::string keys;         // bytes read meanwhile that were no answer
};

// Asks the terminal on these descriptors where it must (waiting at most answerWaitMs) and
// chooses. The terminal must not echo (raw mode).
Detection DetectGraphics(TerminalGraphics asked, int input, int output);

}  // namespace trimensa
