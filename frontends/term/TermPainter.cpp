#include "frontends/term/TermPainter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/GraphicsInk.h"

namespace trimensa {

// The cursor is shown only while a line is typed.
TermPainter::Cursor TermPainter::CursorOf(const Console& console) {
    return console.typingLine() ? Cursor::shown : Cursor::hidden;
}

void TermPainter::start() {
    palette_.start();
}

bool TermPainter::fits() {
    return COLS >= minimumColumns && LINES >= minimumRows;
}

void TermPainter::paint(const Console& console) {
    werase(stdscr);
    if (!fits()) {
        paintTooSmall();
    } else if (console.mode() == ScreenMode::text) {
        paintText(console);
    } else {
        paintGraphics(console);
    }
}

void TermPainter::put(int row, int column, char32_t character, TermPalette::Look look) {
    cchar_t cell;
    const wchar_t text[2] = {static_cast<wchar_t>(character), 0};
    setcchar(&cell, text, look.attributes, look.pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
}

void TermPainter::paintText(const Console& console) {
    const TextScreen& text = console.textScreen();
    const int top = (LINES - TextScreen::rows) / 2;
    const int left = (COLS - TextScreen::maxColumns) / 2;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= text.columns(); ++column) {
            const Cell& cell = text.cell(row, column);
            put(top + row - 1, left + column - 1, Cp437ToUnicode(cell.character),
                palette_.look(cell.colour, 0));
        }
    }
    const int cursorColumn = std::min(text.column(), text.columns());
    placeCursor(CursorOf(console), top + text.row() - 1, left + cursorColumn - 1);
}

void TermPainter::paintGraphics(const Console& console) {
    const GraphicsScreen& screen = console.graphicsScreen();
    const TextScreen& text = console.textScreen();
    picture_.draw(screen, text, BraillePictureSize(COLS, LINES));
    const PictureSize size = picture_.size();
    const int top = (LINES - size.rows) / 2;
    const int left = (COLS - size.columns) / 2;
    const int background = screen.background();
    const auto ink = [&](int colour) {
        return palette_.look(ColourNumber(GraphicsInk(colour, background)), background);
    };
    // Unlit cells and the screen's text: white (graphics colour 3) on the background.
    const TermPalette::Look paper = ink(3);
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            const BrailleCell& cell = picture_.cell(row, column);
            put(top + row, left + column, cell.character,
                cell.colour == 0 ? paper : ink(cell.colour));
        }
    }
    for (int textRow = 1; textRow <= TextScreen::rows; ++textRow) {
        const TextRun& run = picture_.textRun(textRow);
        for (int i = 0; i < run.length; ++i) {
            const std::uint8_t character = text.cell(textRow, run.textColumn + i).character;
            put(top + run.row, left + run.column + i, Cp437ToUnicode(character), paper);
        }
    }
    const BraillePicture::Position cursor = picture_.textPosition(text.row(), text.column());
    placeCursor(CursorOf(console), top + cursor.row, left + cursor.column);
}

void TermPainter::paintTooSmall() {
    constexpr std::array<std::string_view, 2> message = {
        "This window is too small.", "Please make it at least 80 x 25 characters."};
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
    if (visibility != cursorVisibility_) {
        curs_set(visibility);
        cursorVisibility_ = visibility;
    }
    wmove(stdscr, row, column);
}

}  // namespace trimensa
