/*
 * Turns the cell grid into UTF-8 text row by row, trimming each row while it is still one byte per
 * character and converting only what remains.
 */
#include "console/ScreenText.h"

#include <string_view>

#include "text/Cp437.h"

namespace trimensa {

std::string ScreenText(const TextScreen& screen, BlankRows blankRows) {
    std::string text;
    // Held back until a written row follows, so blank rows at the bottom never reach the result:
    // with kept, "A", blank, "B", blank gives "A\n\nB\n".
    std::string pendingBlankRows;
    std::string cp437;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        cp437.clear();
        for (int column = 1; column <= screen.columns(); ++column)
            cp437 += static_cast<char>(screen.cell(row, column).character);
        // Character 0 is drawn as a blank, so it is trimmed as one.
        const auto last = cp437.find_last_not_of(std::string_view(" \0", 2));
        if (last == std::string::npos) {
            if (blankRows == BlankRows::kept)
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
