#include "frontends/term/BraillePicture.h"

#include <algorithm>
#include <cmath>

#include "console/Font.h"
#include "console/GraphicsScreen.h"
#include "console/TextScreen.h"

namespace trimensa {
namespace {

constexpr int pixelColumns = GraphicsScreen::width;
constexpr int pixelRows = GraphicsScreen::height;
constexpr char32_t brailleBlank = U'\u2800';

// The bit of each dot of a braille character, by dot row (0-3) and dot column (0-1).
constexpr std::array<std::array<std::uint8_t, 2>, 4> dotBits = {
    {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};

// A character of these dots, in the most frequent lit colour under it (the higher on a tie).
BrailleCell Finished(std::uint8_t bits, const std::array<int, 4>& colourCount) {
    if (bits == 0)
        return BrailleCell{};
    BrailleCell cell{static_cast<char32_t>(brailleBlank + bits), 1};
    for (std::uint8_t colour = 2; colour <= 3; ++colour) {
        if (colourCount[colour] >= colourCount[cell.colour])
            cell.colour = colour;
    }
    return cell;
}

bool IsBlank(std::uint8_t character) {
    return character == ' ' || character == 0 || character == 255;
}

}  // namespace

PictureSize BraillePictureSize(int terminalColumns, int terminalRows) {
    constexpr int fullColumns = BraillePicture::maxColumns;
    constexpr int fullRows = GraphicsScreen::height / 4;  // a dot for each pixel
    if (terminalColumns >= fullColumns && terminalRows >= fullRows)
        return {fullColumns, fullRows};
    // Keep the shape 160:50, limited by whichever side is shorter for it.
    if (terminalColumns * fullRows <= terminalRows * fullColumns) {
        return {terminalColumns, (terminalColumns * fullRows + fullColumns / 2) / fullColumns};
    }
    return {(terminalRows * fullColumns + fullRows / 2) / fullRows, terminalRows};
}

PictureSize FourByThreePictureSize(int terminalColumns, int terminalRows, double cellAspect) {
    // Across : down = 4 : 3 in lengths, so columns = rows * cellAspect * 4 / 3.
    const int columns = std::min(terminalColumns, BraillePicture::maxColumns);
    const int rows = std::min(terminalRows, BraillePicture::maxRows);
    const int rowsForColumns = static_cast<int>(std::lround(columns * 3 / (4 * cellAspect)));
    if (rowsForColumns <= rows)
        return {columns, std::max(1, rowsForColumns)};
    const int columnsForRows = static_cast<int>(std::lround(rows * 4 * cellAspect / 3));
    return {std::clamp(columnsForRows, 1, columns), rows};
}

void BraillePicture::draw(const GraphicsScreen& screen, const TextScreen& text, PictureSize size) {
    size_.columns = std::clamp(size.columns, 1, maxColumns);
    size_.rows = std::clamp(size.rows, 1, maxRows);
    textColumns_ = text.columns();
    if (size_.columns != measuredSize_.columns || size_.rows != measuredSize_.rows)
        measureDots();
    maskText(screen, text);
    findTextRuns(text);
    drawDots();
}

void BraillePicture::maskText(const GraphicsScreen& screen, const TextScreen& text) {
    lit_ = screen.pixels();
    const int cellWidth = pixelColumns / text.columns();
    const int cellHeight = pixelRows / TextScreen::rows;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= text.columns(); ++column) {
            const std::uint8_t character = text.cell(row, column).character;
            if (IsBlank(character))
                continue;
            // The glyph's own pixels are shown as the character; lines drawn over it stay.
            const auto glyph = Glyph8x8(character);
            for (int y = 0; y < std::min(cellHeight, 8); ++y) {
                for (int x = 0; x < std::min(cellWidth, 8); ++x) {
                    if (!((glyph[y] >> (7 - x)) & 1))
                        continue;
                    std::uint8_t& pixel = lit_[((row - 1) * cellHeight + y) * pixelColumns +
                                               (column - 1) * cellWidth + x];
                    if (pixel == 3)
                        pixel = 0;
                }
            }
        }
    }
}

void BraillePicture::findTextRuns(const TextScreen& text) {
    for (int row = 1; row <= TextScreen::rows; ++row) {
        TextRun& run = runs_[row - 1];
        run = TextRun{};
        run.row = (row - 1) * size_.rows / TextScreen::rows;  // where the row begins
        int first = 0;
        int last = 0;
        for (int column = 1; column <= text.columns(); ++column) {
            if (IsBlank(text.cell(row, column).character))
                continue;
            if (first == 0)
                first = column;
            last = column;
        }
        if (first == 0)
            continue;
        run.textColumn = first;
        run.column = (first - 1) * size_.columns / text.columns();
        run.length = std::min(last - first + 1, size_.columns - run.column);
    }
    placeTextBlocks();
}

// A picture taller than 25 rows has more than one row for some text rows. Rows of text that
// follow each other on the screen (the legends, a prompt under a line of text) stay together:
// in the upper half from where the first of them begins, in the lower half up to where the last
// of them ends, as text at the top and at the bottom of the screen stays there.
void BraillePicture::placeTextBlocks() {
    for (int first = 1; first <= TextScreen::rows;) {
        if (runs_[first - 1].length == 0) {
            ++first;
            continue;
        }
        int last = first;
        while (last < TextScreen::rows && runs_[last].length > 0)
            ++last;
        const int count = last - first + 1;
        int top = (first - 1) * size_.rows / TextScreen::rows;
        if (2 * last > TextScreen::rows) {
            const int end = (last * size_.rows + TextScreen::rows - 1) / TextScreen::rows;
            top = end - count;
        }
        top = std::clamp(top, 0, std::max(0, size_.rows - count));
        for (int row = first; row <= last; ++row)
            runs_[row - 1].row = std::min(top + row - first, size_.rows - 1);
        first = last + 1;
    }
}

void BraillePicture::measureDots() {
    const int dotColumns = size_.columns * 2;
    const int dotRows = size_.rows * 4;
    for (int dot = 0; dot < dotRows; ++dot) {
        const int top = dot * pixelRows / dotRows;
        dotRows_[dot] = {
            static_cast<std::int16_t>(top),
            static_cast<std::int16_t>(std::max(top + 1, (dot + 1) * pixelRows / dotRows))};
    }
    for (int dot = 0; dot < dotColumns; ++dot) {
        const int left = dot * pixelColumns / dotColumns;
        dotColumns_[dot] = {
            static_cast<std::int16_t>(left),
            static_cast<std::int16_t>(std::max(left + 1, (dot + 1) * pixelColumns / dotColumns))};
    }
    measuredSize_ = size_;
}

void BraillePicture::drawDots() {
    for (int row = 0; row < size_.rows; ++row) {
        for (int column = 0; column < size_.columns; ++column) {
            std::array<int, 4> colourCount{};
            std::uint8_t bits = 0;
            for (int dy = 0; dy < 4; ++dy) {
                const Span rows = dotRows_[row * 4 + dy];
                for (int dx = 0; dx < 2; ++dx) {
                    const Span columns = dotColumns_[column * 2 + dx];
                    bool set = false;
                    for (int y = rows.first; y < rows.end; ++y) {
                        const std::uint8_t* line = lit_.data() + y * pixelColumns;
                        for (int x = columns.first; x < columns.end; ++x) {
                            const std::uint8_t pixel = line[x];
                            if (pixel == 0)
                                continue;
                            set = true;
                            ++colourCount[pixel & 3];
                        }
                    }
                    if (set)
                        bits |= dotBits[dy][dx];
                }
            }
            cells_[row * maxColumns + column] = Finished(bits, colourCount);
        }
    }
}

BraillePicture::Position BraillePicture::textPosition(int textRow, int textColumn) const {
    const TextRun& run = runs_[std::clamp(textRow, 1, TextScreen::rows) - 1];
    Position position{run.row, 0};
    if (run.length > 0 && textColumn >= run.textColumn) {
        position.column = run.column + textColumn - run.textColumn;
    } else {
        // No text before it on this row: where the column stands on the picture.
        position.column = (textColumn - 1) * size_.columns / textColumns_;
    }
    position.column = std::clamp(position.column, 0, size_.columns - 1);
    return position;
}

}  // namespace trimensa
