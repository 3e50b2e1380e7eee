/*
 * Gathers each row as code page 437 bytes, trims it and converts it to UTF-8. Blank rows are held
 * back until a later row has text, so gaps inside stay and those at the end are dropped.
 */
#include "frontends/sdl/ScreenText.h"

#include "console/Console.h"
#include "console/Cp437.h"

namespace trimensa {

std::string ScreenText(const Console& console) {
    const TextScreen& screen = console.textScreen();
    std::string text;
    std::string pendingBlankRows;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string cp437;
        for (int column = 1; column <= screen.columns(); ++column) {
            cp437 += static_cast<char>(screen.cell(row, column).character);
        }
        // The length is given so that the zero byte counts as a blank too.
        const auto last = cp437.find_last_not_of(std::string_view(" \0", 2));
        if (last == std::string::npos) {
            pendingBlankRows += '\n';
            continue;
        }
        text += pendingBlankRows;
        pendingBlankRows.clear();
        text += Cp437ToUtf8(std::string_view(cp437).substr(0, last + 1));
        text += '\n';
    }
    return text;
}

}  // namespace trimensa
