#include "frontends/term/TermPalette.h"

namespace trimensa {
namespace {

// The curses colour of each PC colour 0-7 (blue and red, cyan and brown swap places).
constexpr std::array<short, 8> cursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};

}  // namespace

void TermPalette::start() {
    depth_ = Depth::none;
    if (!has_colors() || start_color() == ERR)
        return;
    // Pair 0 keeps the terminal's own colours; black is then always sent as black.
    use_default_colors();
    depth_ = COLORS >= 16 ? Depth::sixteen : Depth::eight;
}

TermPalette::Look TermPalette::look(int foreground, int background) {
    foreground &= 15;
    background &= 15;
    const bool bright = foreground >= 8;
    Look look;
    short ink = cursesColour[foreground & 7];
    short paper = cursesColour[background & 7];
    if (depth_ == Depth::sixteen) {
        ink = static_cast<short>(ink + (bright ? 8 : 0));
        paper = static_cast<short>(paper + (background >= 8 ? 8 : 0));
    } else if (bright) {
        look.attributes = A_BOLD;
    }
    if (depth_ == Depth::none)
        return look;
    short& pair = pairs_[ink * 16 + paper];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        init_pair(nextPair_, ink, paper);
        pair = nextPair_++;
    }
    look.pair = pair;
    return look;
}

}  // namespace trimensa
