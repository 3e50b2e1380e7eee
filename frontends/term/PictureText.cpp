#include "frontends/term/PictureText.h"

#include <algorithm>

#include "console/TextScreen.h"

namespace trimensa {

bool IsBlankCharacter(unsigned char character) {
    return character == ' ' || character == 0 || character == 255;
}

void PictureText::place(const TextScreen& text, PictureSize size) {
    size_ = size;
    cursor_.reset();
    textColumns_ = text.columns();
    for (int row = 1; row <= TextScreen::rows; ++row) {
        TextRun& run = runs_[row - 1];
        run = TextRun{};
        run.row = (row - 1) * size_.rows / TextScreen::rows;  // where the row begins
        int first = 0;
        int last = 0;
        for (int column = 1; column <= text.columns(); ++column) {
            if (IsBlankCharacter(text.cell(row, column).character))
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
    placeBlocks();
}

// A picture taller than 25 rows has more than one row for some text rows. Rows of text that
// follow each other on the screen (the legends, a prompt under a line of text) stay together:
// in the upper half from where the first of them begins, in the lower half up to where the last
// of them ends, as text at the top and at the bottom of the screen stays there.
void PictureText::placeBlocks() {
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

PictureText::Position PictureText::position(int textRow, int textColumn) const {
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

std::span<const PictureText::ClearCells> PictureText::clearCells() const {
    std::size_t count = 0;
    for (const TextRun& run : runs_) {
        if (run.length > 0 && run.row < size_.rows)
            clear_[count++] = {run.row, run.column,
                               std::min(run.column + run.length, size_.columns)};
    }
    if (cursor_ && cursor_->row < size_.rows && cursor_->column < size_.columns)
        clear_[count++] = {cursor_->row, cursor_->column, cursor_->column + 1};
    return {clear_.data(), count};
}

}  // namespace trimensa
