/*
 * Copies the state of a Console into a Snapshot that can be read after the console has moved on.
 * Text rows are UTF-8, where one cell may take several bytes, so `cells` finds its columns by
 * decoding; colour and pixel rows hold one byte per cell and are indexed directly.
 */
#include "frontends/script/Snapshot.h"

#include "console/Console.h"
#include "text/Cp437.h"

namespace trimensa {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The index of the byte where the given UTF-8 character (counted from 0) starts.
std::size_t Utf8Offset(const std::string& text, int characters) {
    // Stops at the end of the text, so a column past the row gives the row's length.
    std::size_t at = 0;
    for (int i = 0; i < characters && at < text.size(); ++i)
        DecodeUtf8(text, at);
    return at;
}

}  // namespace

Snapshot TakeSnapshot(const Console& console, std::vector<std::pair<float, float>> sounds) {
    Snapshot snap;
    const TextScreen& screen = console.textScreen();
    const bool graphics = console.mode() == ScreenMode::graphics;
    snap.mode = graphics ? "graphics" : "text";
    snap.cursorRow = screen.row();
    // A cursor standing past the last column is recorded in the last one.
    snap.cursorColumn = std::min(screen.column(), screen.columns());
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string text;
        std::string colours;
        for (int column = 1; column <= screen.columns(); ++column) {
            const Cell& cell = screen.cell(row, column);
            AppendUtf8(text, Cp437ToUnicode(cell.character));
            // The mask keeps the index within the 16 digits: colour 14 gives 'e'.
            colours += hexDigits[cell.colour & 15];
        }
        snap.text.push_back(std::move(text));
        snap.fg.push_back(std::move(colours));
    }
    if (graphics) {
        const GraphicsScreen& picture = console.graphicsScreen();
        for (int y = 0; y < GraphicsScreen::height; ++y) {
            std::string row(GraphicsScreen::width, '0');
            for (int x = 0; x < GraphicsScreen::width; ++x)
                row[x] = static_cast<char>('0' + picture.at(x, y));
            snap.pixels.push_back(std::move(row));
        }
    }
    snap.background = console.backgroundColour();
    snap.sounds = std::move(sounds);
    snap.filesOpen = console.filesOpen();
    return snap;
}

std::string Snapshot::row(int r) const {
    return text.at(r - 1);
}

std::string Snapshot::cells(int r, int firstColumn, int lastColumn) const {
    const std::string& whole = text.at(r - 1);
    // Columns 3 to 5 start after 2 characters and end after 5, so the last column is included.
    const std::size_t begin = Utf8Offset(whole, firstColumn - 1);
    const std::size_t end = Utf8Offset(whole, lastColumn);
    return whole.substr(begin, end - begin);
}

char Snapshot::colourAt(int r, int column) const {
    return fg.at(r - 1).at(column - 1);
}

// In text mode there are no pixel rows, so `at` throws std::out_of_range.
int Snapshot::pixel(int x, int y) const {
    return pixels.at(y).at(x) - '0';
}

}  // namespace trimensa
