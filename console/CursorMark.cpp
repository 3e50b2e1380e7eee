/*
 * Turns the text cursor's cell, counted from 1, into a pixel rectangle.
 */
#include "console/CursorMark.h"

#include <algorithm>

#include "console/Console.h"

namespace trimensa {

CursorMark CursorMarkOf(const Console& console) {
    const TextScreen& text = console.textScreen();
    // The column can stand one past the last; the clamp keeps column 81 at x 632.
    const int x = (std::min(text.column(), text.columns()) - 1) * 8;
    if (console.mode() == ScreenMode::graphics) {
        return {x, (text.row() - 1) * 8 + 7, 8, 1,
                GraphicsColour(text.colour(), console.graphicsScreen().background())};
    }
    return {x, (text.row() - 1) * 16 + 14, 8, 2, TextColour(text.colour())};
}

}  // namespace trimensa
