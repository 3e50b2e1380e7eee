#pragma once
// Draws the Console's screen into the terminal, centred: the 80x25 text screen cell for cell, the
// graphics screen as a braille picture with its text as ordinary characters. A terminal smaller
// than 80x25 shows a short request for a larger window instead.

#include "frontends/term/BraillePicture.h"
#include "frontends/term/TermPalette.h"

namespace trimensa {

class Console;

class TermPainter {
  public:
    static constexpr int minimumColumns = 80;
    static constexpr int minimumRows = 25;

    // After the screen is set up.
    void start();
    // Whether the terminal is large enough to show the program.
    static bool fits();
    // Paints the screen into the window (to be shown by the next update) and places the cursor.
    void paint(const Console& console);

  private:
    void paintText(const Console& console);
    void paintGraphics(const Console& console);
    void paintTooSmall();
    void put(int row, int column, char32_t character, TermPalette::Look look);
    enum class Cursor { hidden, shown };
    static Cursor CursorOf(const Console& console);
    void placeCursor(Cursor cursor, int row, int column);

    TermPalette palette_;
    BraillePicture picture_;
    int cursorVisibility_ = -1;  // as curs_set last set it
};

}  // namespace trimensa
