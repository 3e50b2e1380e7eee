/*
 * Keeps the cell grid and the cursor, and passes written cells and scrolls on to the picture when
 * there is one. Printing goes through put, which wraps by newLine, which scrolls at the last row.
 * Writing and scrolling drop the blank mark by which clear skips a fill that would change nothing;
 * clear itself does not touch the picture.
 */
#include "console/TextScreen.h"

#include <algorithm>
#include <cstring>

#include "console/GraphicsScreen.h"

namespace trimensa {

void TextScreen::reset(int columns, GraphicsScreen* picture) {
    columns_ = columns;
    picture_ = picture;
    clear();
}

void TextScreen::clear() {
    // The view's set-up clears a grid it has just started: once is enough.
    if (!blank_ || blankColour_ != colour_) {
        // One row, then copies of it: the cells are pairs of bytes, which a fill stores one by
        // one.
        std::fill_n(cells_.begin(), maxColumns, Cell{' ', colour_});
        // The filled part doubles: 80, 160, 320, 640, 1280 cells, then the remaining 720 of the
        // 2000.
        for (std::size_t done = maxColumns; done < cells_.size(); done *= 2) {
            std::memcpy(cells_.data() + done, cells_.data(),
                        std::min(done, cells_.size() - done) * sizeof(Cell));
        }
    }
    blank_ = true;
    blankColour_ = colour_;
    row_ = 1;
    column_ = 1;
}

void TextScreen::locate(int row, int column) {
    row_ = row;
    column_ = column;
}

void TextScreen::put(std::uint8_t character) {
    // The wrap waits for the next character, so filling the last cell of the bottom row does not
    // scroll yet.
    if (column_ > columns_)
        newLine();
    write(row_, column_, character);
    ++column_;
}

void TextScreen::newLine() {
    column_ = 1;
    if (row_ == rows) {
        scroll();
    } else {
        ++row_;
    }
}

void TextScreen::backOne() {
    if (column_ > 1) {
        --column_;
    } else if (row_ > 1) {
        --row_;
        column_ = columns_;
    }
}

void TextScreen::write(int row, int column, std::uint8_t character) {
    blank_ = false;
    // Rows lie maxColumns apart even when the grid is 40 wide.
    cells_[(row - 1) * maxColumns + column - 1] = Cell{character, colour_};
    if (picture_)
        picture_->drawCharacter(row, column, character);
}

void TextScreen::scroll() {
    blank_ = false;
    // The ranges overlap, which a forward copy allows because it moves towards the beginning.
    std::copy(cells_.begin() + maxColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - maxColumns, cells_.end(), Cell{' ', colour_});
    if (picture_)
        picture_->scrollTextRow();
}

}  // namespace trimensa
