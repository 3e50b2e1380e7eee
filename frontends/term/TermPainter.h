#pragma once
// Draws the Console's screen into the terminal, centred: the 80x25 text screen cell for cell, the
// graphics screen as a braille picture with its text as ordinary characters, in the 4:3 shape of
// the PC's monitor (or stretched to the terminal's shape when asked). A terminal of 24 rows shows
// 24 of the 25 rows, with a mark in the corner while the row left out holds anything; a smaller
// terminal shows a short request for a larger window instead.

#include "frontends/term/BraillePicture.h"
#include "frontends/term/ShownRows.h"
#include "frontends/term/TermPalette.h"

namespace trimensa {

class Console;

enum class PictureShape { fourByThree, stretched };

class TermPainter {
  public:
    static constexpr int minimumColumns = 80;
    static constexpr int minimumRows = 24;

    explicit TermPainter(PictureShape shape = PictureShape::fourByThree) : shape_(shape) {}

    // After the screen is set up.
    void start();
    // Whether the terminal is large enough to show the program.
    static bool fits();
    // Paints the screen into the window (to be shown by the next update) and places the cursor.
    // cellAspect: how many times taller than wide the terminal's cells are.
    void paint(const Console& console, double cellAspect = 2);

  private:
    void paintText(const Console& console);
    void paintGraphics(const Console& console, double cellAspect);
    void paintTooSmall();
    void paintHiddenRowMark(bool hiddenRowHoldsAnything);
    // The terminal row of a row of the 25 (text rows, or the picture's rows), -1 where hidden.
    int terminalRow(int top, int row) const;
    void put(int row, int column, char32_t character, TermPalette::Look look);
    enum class Cursor { hidden, shown };
    static Cursor CursorOf(const Console& console);
    void placeCursor(Cursor cursor, int row, int column);

    PictureShape shape_;
    TermPalette palette_;
    BraillePicture picture_;
    ShownRows shownRows_;
    int cursorVisibility_ = -1;  // as curs_set last set it
};

}  // namespace trimensa
