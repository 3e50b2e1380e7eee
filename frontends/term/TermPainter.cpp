/*
 * Paints the console's screen in two passes that share this object's state. The first, paint,
 * redraws ncurses' window from scratch as text, braille, the cells around and under a pixel
 * picture, or a request for more room. The second, appendPixels, reads the layout, the text
 * placement and the wanted flag that paint left behind and produces escape sequences, so it must
 * follow a paint and the ncurses update that shows it. What the terminal already displays is
 * remembered between calls, so that unchanged pixels need not be sent again. Anything that clears
 * the terminal must therefore also call screenCleared.
 */
#include "frontends/term/TermPainter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/Console.h"
#include "console/GraphicsInk.h"
#include "text/Cp437.h"

namespace trimensa {

// The cursor is shown only while a line is typed.
TermPainter::Cursor TermPainter::CursorOf(const Console& console) {
    return console.typingLine() ? Cursor::shown : Cursor::hidden;
}

void TermPainter::start() {
    palette_.start();
}

// COLS and LINES are ncurses' own globals, so the answer changes as soon as ncurses has been told
// of a resize.
bool TermPainter::fits() {
    return COLS >= minimumColumns && LINES >= minimumRows;
}

void TermPainter::setCell(CellPixels cell, PixelLimit sixelLimit) {
    // Sizes below 1 are raised to 1 because paintGraphics divides the height by the width.
    cell_ = {std::max(cell.width, 1), std::max(cell.height, 1)};
    sixelLimit_ = sixelLimit;
}

void TermPainter::paint(const Console& console) {
    werase(stdscr);
    // Must come before the painting below, which takes from shownRows_ the row to leave out when
    // only 24 fit.
    shownRows_.update(console.textScreen());
    const bool pixelsBefore = pixelsWanted_;
    pixelsWanted_ = false;
    if (!fits()) {
        paintTooSmall();
    } else if (console.mode() == ScreenMode::text) {
        paintText(console);
    } else if (graphics_ == TerminalGraphics::braille) {
        paintGraphics(console);
    } else {
        paintPixelPicture(console);
    }
    // For example, going from a pixel picture to text mode: paintText leaves the wanted flag
    // false, so the old picture has to go. Sixels go with the coming ncurses update, a kitty
    // picture with the next appendPixels.
    if (pixelsBefore && !pixelsWanted_)
        leavePixels();
}

void TermPainter::put(int row, int column, char32_t character, TermPalette::Look look) {
    // Cells outside the terminal are dropped here, so callers may pass positions that are partly
    // off the screen.
    if (row < 0 || row >= LINES || column < 0 || column >= COLS)
        return;
    cchar_t cell;
    const wchar_t text[2] = {static_cast<wchar_t>(character), 0};
    setcchar(&cell, text, look.attributes, look.pair, nullptr);
    // The result is ignored on purpose: writing the bottom right corner stores the cell but
    // reports an error, since the cursor cannot move on from there.
    mvwadd_wch(stdscr, row, column, &cell);
}

// Centred when all 25 rows fit; in 24 rows the first row shown stands at the top.
int TermPainter::terminalRow(int top, int row) const {
    const int at = top + row - 1;
    return at >= 0 && at < LINES ? at : -1;
}

void TermPainter::paintText(const Console& console) {
    const TextScreen& text = console.textScreen();
    const int top =
        LINES >= TextScreen::rows ? (LINES - TextScreen::rows) / 2 : 1 - shownRows_.firstRow();
    // Uses the widest screen, not the current column count, so the left edge stays put when the
    // program changes the width.
    const int left = (COLS - TextScreen::maxColumns) / 2;
    bool hiddenRowHoldsAnything = false;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        const int at = terminalRow(top, row);
        for (int column = 1; column <= text.columns(); ++column) {
            const Cell& cell = text.cell(row, column);
            if (at < 0) {
                hiddenRowHoldsAnything |= cell.character != ' ' && cell.character != 0;
                continue;
            }
            put(at, left + column - 1, Cp437ToUnicode(cell.character),
                palette_.look(cell.colour, 0));
        }
    }
    if (LINES < TextScreen::rows)
        paintHiddenRowMark(hiddenRowHoldsAnything);
    // A column past the last one is held at the last, so the cursor cannot stand outside the text
    // area.
    const int cursorColumn = std::min(text.column(), text.columns());
    const int cursorRow = terminalRow(top, text.row());
    // A cursor on the hidden row is switched off; its row of -1 becomes 0 only to give the move a
    // valid target.
    placeCursor(cursorRow < 0 ? Cursor::hidden : CursorOf(console), std::max(cursorRow, 0),
                left + cursorColumn - 1);
}

void TermPainter::paintGraphics(const Console& console) {
    // Height over width of one cell, so 10 x 20 pixels gives 2.0. The clamp keeps an implausible
    // reported size from distorting the picture beyond use.
    const double cellAspect = std::clamp(static_cast<double>(cell_.height) / cell_.width, 1.0, 4.0);
    const GraphicsScreen& screen = console.graphicsScreen();
    const TextScreen& text = console.textScreen();
    // In 24 rows the picture is drawn as in 25, one row of it left out as on the text screen.
    const int rows = std::max(LINES, static_cast<int>(TextScreen::rows));
    const PictureSize wanted = shape_ == PictureShape::stretched
                                   ? BraillePictureSize(COLS, rows)
                                   : FourByThreePictureSize(COLS, rows, cellAspect);
    picture_.draw(screen, text, wanted);
    const PictureSize size = picture_.size();
    const int top = LINES >= size.rows ? (LINES - size.rows) / 2 : 1 - shownRows_.firstRow();
    const int left = (COLS - size.columns) / 2;
    const int background = screen.background();
    const auto ink = [&](int colour) {
        return palette_.look(ColourNumber(GraphicsInk(colour, background)), background);
    };
    // Unlit cells: the text colour on the background.
    const TermPalette::Look paper = ink(GraphicsScreen::textColour);
    bool hiddenRowHoldsAnything = false;
    for (int row = 0; row < size.rows; ++row) {
        // Picture rows count from 0 and terminalRow expects them from 1, hence the added 1 here
        // and for the runs and the cursor below.
        const int at = terminalRow(top, row + 1);
        for (int column = 0; column < size.columns; ++column) {
            const BrailleCell& cell = picture_.cell(row, column);
            if (at < 0) {
                hiddenRowHoldsAnything |= cell.character != U' ';
                continue;
            }
            put(at, left + column, cell.character, cell.colour == 0 ? paper : ink(cell.colour));
        }
    }
    // The text goes on after the braille cells because it replaces whatever they put in the same
    // places.
    for (int textRow = 1; textRow <= TextScreen::rows; ++textRow) {
        const TextRun& run = picture_.textRun(textRow);
        const int at = terminalRow(top, run.row + 1);
        if (at < 0) {
            hiddenRowHoldsAnything |= run.length > 0;
            continue;
        }
        for (int i = 0; i < run.length; ++i) {
            // In the cell's own colour, as its glyph's pixels are drawn.
            const Cell& cell = text.cell(textRow, run.textColumn + i);
            put(at, left + run.column + i, Cp437ToUnicode(cell.character), ink(cell.colour));
        }
    }
    if (LINES < size.rows)
        paintHiddenRowMark(hiddenRowHoldsAnything);
    const BraillePicture::Position cursor = picture_.textPosition(text.row(), text.column());
    const int cursorRow = terminalRow(top, cursor.row + 1);
    placeCursor(cursorRow < 0 ? Cursor::hidden : CursorOf(console), std::max(cursorRow, 0),
                left + cursor.column);
}

// ncurses paints the picture's cells blank on the background and its text; the pixels follow.
void TermPainter::paintPixelPicture(const Console& console) {
    const TextScreen& text = console.textScreen();
    const int background = console.graphicsScreen().background();
    // A terminal scrolls when a sixel picture reaches its last row: that row is left to text.
    const bool sixel = graphics_ == TerminalGraphics::sixel;
    // The 24-row case needs no hidden row here: the picture is laid out to the lines available,
    // and pictureText_ places all 25 text rows within it. The sixel size limit does not apply to
    // kitty.
    const PixelLayout layout = LayOutPixelPicture(COLS, sixel ? LINES - 1 : LINES, cell_, shape_,
                                                  sixel ? sixelLimit_ : PixelLimit{});
    // Compared before layout_ is overwritten below, since the old layout is what the terminal
    // still shows.
    if (pixelsShown_ && layout != layout_ && sixel)
        leavePixels();  // the old picture's pixels beyond the new one would stay
    layout_ = layout;
    pixelsWanted_ = true;
    pictureText_.place(text, layout_.cells);
    const TermPalette::Look paper =
        palette_.look(ColourNumber(GraphicsInk(3, background)), background);
    // The bars around the picture black, as the window's: a terminal that draws pictures under
    // the text draws the cells of its own background colour see-through.
    const int black = ColourNumber(Colour::black);
    const TermPalette::Look bar = palette_.look(black, black);
    for (int row = 0; row < LINES; ++row) {
        for (int column = 0; column < COLS; ++column) {
            const bool inside = row >= layout_.top && row < layout_.top + layout_.cells.rows &&
                                column >= layout_.left &&
                                column < layout_.left + layout_.cells.columns;
            put(row, column, U' ', inside ? paper : bar);
        }
    }
    for (int textRow = 1; textRow <= TextScreen::rows; ++textRow) {
        const TextRun& run = pictureText_.run(textRow);
        for (int i = 0; i < run.length; ++i) {
            const std::uint8_t character = text.cell(textRow, run.textColumn + i).character;
            put(layout_.top + run.row, layout_.left + run.column + i, Cp437ToUnicode(character),
                paper);
        }
    }
    const PictureText::Position cursor = pictureText_.position(text.row(), text.column());
    const Cursor shown = CursorOf(console);
    // This changes pictureText_, which appendPixels later hands to the picture code, so it has to
    // happen during the paint.
    if (shown == Cursor::shown)
        pictureText_.keepClear(cursor);  // a terminal may draw its cursor under a picture
    placeCursor(shown, layout_.top + cursor.row, layout_.left + cursor.column);
}

void TermPainter::leavePixels() {
    if (!pixelsShown_)
        return;
    if (graphics_ == TerminalGraphics::sixel) {
        // Makes the next doupdate clear the whole terminal and send every character again, not
        // just the differences.
        clearok(curscr, TRUE);  // erasing the characters erases the sixels under them
        screenCleared();
    }
    // A kitty picture is taken away by appendPixels, which knows it is no longer wanted.
}

void TermPainter::screenCleared() {
    sixelPicture_.forget();
    kitty_.forget();
    // Only sixels count as gone after a clear. For kitty the flag stays set, so appendPixels still
    // sends the removal if the picture is no longer wanted.
    if (graphics_ == TerminalGraphics::sixel)
        pixelsShown_ = false;
    // No real background is -1, so the next sixel drawing starts from a forgotten picture.
    shownBackground_ = -1;
}

void TermPainter::appendPixels(const Console& console, std::string& out) {
    if (graphics_ == TerminalGraphics::braille)
        return;
    const std::size_t start = out.size();
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the 7 would become part of the escape. The same holds for the 8 at the end.
    out +=
        "\x1b"
        "7";  // the cursor, where ncurses left it, is put back after the pictures
    const int background = console.graphicsScreen().background();
    if (!pixelsWanted_) {
        if (pixelsShown_ && graphics_ == TerminalGraphics::kitty)
            KittyWriter::appendRemoval(out);
        pixelsShown_ = false;
        kitty_.forget();
    } else {
        // The text is already on the screen as characters, so the pixels are taken without its
        // glyphs.
        TakeOutGlyphs(console.graphicsScreen(), console.textScreen(), pixels_);
        if (graphics_ == TerminalGraphics::kitty) {
            // A false result leaves the flag alone, as a picture sent earlier may still be
            // standing.
            if (kitty_.append(pixels_, pictureText_, background, layout_, out))
                pixelsShown_ = true;
        } else {
            if (background != shownBackground_)
                sixelPicture_.forget();  // every pixel's colour changes
            sixelPicture_.draw(pixels_, pictureText_, layout_, cell_);
            const auto bands = sixelPicture_.changes();
            // The record of what is shown moves on only when the writer reports success; otherwise
            // these bands are not marked as shown.
            if (!bands.empty() &&
                sixel_.append(sixelPicture_, bands, layout_.top, layout_.left, background, out)) {
                sixelPicture_.shown();
                shownBackground_ = background;
                pixelsShown_ = true;
            }
        }
    }
    // Two bytes is the length of the saved-cursor sequence alone, so nothing was added and it is
    // taken back. Text that out already held before the call is kept.
    if (out.size() == start + 2)
        out.resize(start);  // nothing to show
    else
        out +=
            "\x1b"
            "8";
}

// Sent whether or not a picture is showing, and it changes no state here. Sixels need nothing of
// their own.
void TermPainter::appendGoodbye(std::string& out) const {
    if (graphics_ == TerminalGraphics::kitty)
        KittyWriter::appendRemoval(out);
}

// In the corner of the side where the row is missing: an arrow that points to it.
void TermPainter::paintHiddenRowMark(bool hiddenRowHoldsAnything) {
    if (!hiddenRowHoldsAnything)
        return;
    const bool bottom = shownRows_.hiddenRow() == TextScreen::rows;
    // Drawn after the screen's cells, so it covers whatever stood in that corner.
    put(bottom ? LINES - 1 : 0, COLS - 1, bottom ? U'\u25BC' : U'\u25B2',
        palette_.look(ColourNumber(Colour::yellow), ColourNumber(Colour::blue)));
}

void TermPainter::paintTooSmall() {
    constexpr std::array<std::string_view, 2> message = {
        "This window is too small.", "Please make it at least 80 x 24 characters."};
    const TermPalette::Look look =
        palette_.look(ColourNumber(Colour::lightGrey), ColourNumber(Colour::black));
    const int top = std::max(0, (LINES - static_cast<int>(message.size())) / 2);
    for (std::size_t i = 0; i < message.size() && top + static_cast<int>(i) < LINES; ++i) {
        const int length = std::min(static_cast<int>(message[i].size()), COLS);
        const int left = std::max(0, (COLS - length) / 2);
        for (int j = 0; j < length; ++j)
            put(top + static_cast<int>(i), left + j, static_cast<unsigned char>(message[i][j]),
                look);
    }
    placeCursor(Cursor::hidden, 0, 0);
}

void TermPainter::placeCursor(Cursor cursor, int row, int column) {
    const int visibility = cursor == Cursor::shown ? 1 : 0;
    // curs_set is called only on a change; the initial -1 matches neither value, so the first call
    // always sets it.
    if (visibility != cursorVisibility_) {
        curs_set(visibility);
        cursorVisibility_ = visibility;
    }
    // Each put moves the window's cursor, so this must come after the last of them: the update
    // leaves the terminal's cursor where the window's stands.
    wmove(stdscr, row, column);
}

}  // namespace trimensa
