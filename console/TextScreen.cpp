#include "console/TextScreen.h"

#include <algorithm>

#include "console/GraphicsScreen.h"

namespace trimensa {

void TextScreen::reset(int columns, GraphicsScreen* picture) {
    columns_ = columns;
    picture_ = picture;
    clear();
}

void TextScreen::clear() {
    cells_.fill(Cell{' ', colour_});
    row_ = 1;
    column_ = 1;
}

void TextScreen::locate(int row, int column) {
    row_ = row;
    column_ = column;
}

void TextScreen::put(std::uint8_t character) {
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
    cells_[(row - 1) * maxColumns + column - 1] = Cell{character, colour_};
    if (picture_)
        picture_->drawCharacter(row, column, character);
}

void TextScreen::scroll() {
    std::copy(cells_.begin() + maxColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - maxColumns, cells_.end(), Cell{' ', colour_});
    if (picture_)
        picture_->scrollTextRow();
}

}  // namespace trimensa
