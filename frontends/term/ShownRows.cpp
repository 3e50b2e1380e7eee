#include "frontends/term/ShownRows.h"

namespace trimensa {
namespace {

bool HoldsAnything(const TextScreen& text, int row) {
    for (int column = 1; column <= text.columns(); ++column) {
        const std::uint8_t character = text.cell(row, column).character;
        if (character != ' ' && character != 0)
            return true;
    }
    return false;
}

}  // namespace

int ShownRows::update(const TextScreen& text) {
    // Within one picture the order of the changes is unknown. The latest is taken to be the
    // lowest row written (a screen drawn from the top down ends there), or the highest row
    // cleared when nothing was written.
    int lowestWritten = 0;
    int highestCleared = 0;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        bool rowChanged = text.columns() != previousColumns_;
        for (int column = 1; column <= text.columns(); ++column) {
            Cell& seen = previous_[(row - 1) * TextScreen::maxColumns + column - 1];
            if (seen != text.cell(row, column)) {
                seen = text.cell(row, column);
                rowChanged = true;
            }
        }
        if (!rowChanged)
            continue;
        if (HoldsAnything(text, row)) {
            lowestWritten = row;
        } else if (highestCleared == 0) {
            highestCleared = row;
        }
    }
    previousColumns_ = text.columns();
    if (lowestWritten != 0) {
        latestChangeRow_ = lowestWritten;
    } else if (highestCleared != 0) {
        latestChangeRow_ = highestCleared;
    }
    const bool bottomWanted =
        text.row() == TextScreen::rows || latestChangeRow_ == TextScreen::rows;
    firstRow_ = bottomWanted ? 2 : 1;
    return firstRow_;
}

}  // namespace trimensa
