/*
 * Scales the graphics screen down to braille characters. The two size functions choose how many
 * characters to use; draw then clamps that size, has measureDots work out which pixels each dot
 * covers, takes the text's glyphs out of a copy of the pixels, places the text as runs and lets
 * drawDots fill the cells. The pixel ranges are kept between draws and measured again when the
 * size changes.
 */
#include "frontends/term/BraillePicture.h"

#include <algorithm>
#include <cmath>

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
    // With no dot lit the cell is an ordinary space of colour 0, not the blank braille character.
    if (bits == 0)
        return BrailleCell{};
    BrailleCell cell{static_cast<char32_t>(brailleBlank + bits), 1};
    for (std::uint8_t colour = 2; colour <= 3; ++colour) {
        // Because of >=, a later colour wins a tie: counts of 5, 5 and 2 for colours 1 to 3 give
        // colour 2.
        if (colourCount[colour] >= colourCount[cell.colour])
            cell.colour = colour;
    }
    return cell;
}

}  // namespace

PictureSize BraillePictureSize(int terminalColumns, int terminalRows) {
    constexpr int fullColumns = BraillePicture::maxColumns;
    constexpr int fullRows = GraphicsScreen::height / 4;  // a dot for each pixel
    if (terminalColumns >= fullColumns && terminalRows >= fullRows)
        return {fullColumns, fullRows};
    // Keep the shape 160:50, limited by whichever side is shorter for it.
    if (terminalColumns * fullRows <= terminalRows * fullColumns) {
        // Adding half the divisor rounds to the nearest row: 80 columns by 50 rows gives (80 * 50
        // + 80) / 160 = 25 rows.
        return {terminalColumns, (terminalColumns * fullRows + fullColumns / 2) / fullColumns};
    }
    return {(terminalRows * fullColumns + fullRows / 2) / fullRows, terminalRows};
}

PictureSize FourByThreePictureSize(int terminalColumns, int terminalRows, double cellAspect) {
    // Across : down = 4 : 3 in lengths, so columns = rows * cellAspect * 4 / 3.
    const int columns = std::min(terminalColumns, BraillePicture::maxColumns);
    const int rows = std::min(terminalRows, BraillePicture::maxRows);
    // At a cell aspect of 2, a terminal of 80x24 would need 80 * 3 / 8 = 30 rows for its full
    // width. That is more than 24, so the height decides below: 24 * 8 / 3 = 64 columns.
    const int rowsForColumns = static_cast<int>(std::lround(columns * 3 / (4 * cellAspect)));
    if (rowsForColumns <= rows)
        return {columns, std::max(1, rowsForColumns)};
    const int columnsForRows = static_cast<int>(std::lround(rows * 4 * cellAspect / 3));
    return {std::clamp(columnsForRows, 1, columns), rows};
}

void BraillePicture::draw(const GraphicsScreen& screen, const TextScreen& text, PictureSize size) {
    // The arrays have a fixed size, so both sides are clamped before anything is indexed by them;
    // the lower bound of 1 also keeps measureDots from dividing by zero.
    size_.columns = std::clamp(size.columns, 1, maxColumns);
    size_.rows = std::clamp(size.rows, 1, maxRows);
    if (size_.columns != measuredSize_.columns || size_.rows != measuredSize_.rows)
        measureDots();
    TakeOutGlyphs(screen, text, lit_);
    text_.place(text, size_);
    drawDots();
}

void BraillePicture::measureDots() {
    const int dotColumns = size_.columns * 2;
    const int dotRows = size_.rows * 4;
    for (int dot = 0; dot < dotRows; ++dot) {
        const int top = dot * pixelRows / dotRows;
        // A dot covers at least one pixel row, even where there are more dots than pixels. At 60
        // character rows, 240 dot rows share 200 pixel rows: dot 0 would get the empty range 0 to
        // 0 and is widened to 0 to 1, so dots 0 and 1 both show pixel row 0.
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
                            // Pixels are counted, not dots, so a colour's weight is the area it
                            // covers under the character.
                            ++colourCount[pixel & 3];
                        }
                    }
                    if (set)
                        bits |= dotBits[dy][dx];
                }
            }
            // The stride is maxColumns whatever the current size, as cell() expects; cells outside
            // the current size keep their old contents.
            cells_[row * maxColumns + column] = Finished(bits, colourCount);
        }
    }
}

}  // namespace trimensa
