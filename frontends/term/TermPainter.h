#pragma once
// Draws the Console's screen into the terminal, centred: the 80x25 text screen cell for cell, the
// graphics screen with its text as ordinary characters, in the 4:3 shape of the PC's monitor (or
// stretched to the terminal's shape when asked), as a braille picture or as pixels in the
// terminal's own pictures (sixel, kitty's). A terminal of 24 rows shows 24 of the 25 rows, with a
// mark in the corner while the row left out holds anything; a smaller terminal shows a short
// request for a larger window instead.
//
// ncurses draws the characters; the pixels are written after it has brought the terminal up to
// date, each time only what changed of them.

#include <string>

#include "console/Host.h"
#include "frontends/term/BraillePicture.h"
#include "frontends/term/KittyWriter.h"
#include "frontends/term/PixelPicture.h"
#include "frontends/term/ShownRows.h"
#include "frontends/term/SixelWriter.h"
#include "frontends/term/TermPalette.h"

namespace trimensa {

class Console;

class TermPainter {
  public:
    static constexpr int minimumColumns = 80;
    static constexpr int minimumRows = 24;

    // graphics: braille, sixel or kitty.
    explicit TermPainter(PictureShape shape = PictureShape::fourByThree,
                         TerminalGraphics graphics = TerminalGraphics::braille)
        : shape_(shape), graphics_(graphics) {}

    // After the screen is set up.
    void start();
    // Whether the terminal is large enough to show the program.
    static bool fits();
    // The size of the terminal's cells in pixels; the largest sixel picture it draws.
    void setCell(CellPixels cell, PixelLimit sixelLimit = {});
    // Paints the screen into the window (to be shown by the next update) and places the cursor.
    void paint(const Console& console);
    // Once the update has shown the characters: appends to out what shows the graphics screen's
    // pixels where they changed (or takes the picture away when the screen no longer shows it).
    void appendPixels(const Console& console, std::string& out);
    // The terminal's screen was cleared and is painted anew: the pixels too.
    void screenCleared();
    // What the terminal needs to be given back without the program's pictures.
    void appendGoodbye(std::string& out) const;

  private:
    void paintText(const Console& console);
    void paintGraphics(const Console& console);
    void paintPixelPicture(const Console& console);
    // Pixels stop being shown: the screen is cleared where the terminal does not take a picture
    // away otherwise.
    void leavePixels();
    void paintTooSmall();
    void paintHiddenRowMark(bool hiddenRowHoldsAnything);
    // The terminal row of a row of the 25 (text rows, or the picture's rows), -1 where hidden.
    int terminalRow(int top, int row) const;
    void put(int row, int column, char32_t character, TermPalette::Look look);
    enum class Cursor { hidden, shown };
    static Cursor CursorOf(const Console& console);
    void placeCursor(Cursor cursor, int row, int column);

    PictureShape shape_;
    TerminalGraphics graphics_;
    CellPixels cell_{10, 20};
    PixelLimit sixelLimit_;
    TermPalette palette_;
    BraillePicture picture_;
    // The pixel picture: where it stands, its text, the pixels, what the terminal shows of it.
    PictureText pictureText_;
    PixelLayout layout_;
    ScreenPixels pixels_{};
    PixelPicture sixelPicture_;
    SixelWriter sixel_;
    KittyWriter kitty_;
    bool pixelsWanted_ = false;  // the screen painted last shows pixels
    bool pixelsShown_ = false;   // the terminal shows a picture of ours
    int shownBackground_ = -1;   // of the sixels shown
    ShownRows shownRows_;
    int cursorVisibility_ = -1;  // as curs_set last set it
};

}  // namespace trimensa
