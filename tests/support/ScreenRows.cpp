/*
 * Cuts blanks, and no other white space, from row ends; a console's row is read through a new
 * snapshot of its screen.
 */
#include "tests/support/ScreenRows.h"

namespace trimensa::testing {

std::string TrimEnd(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string Trimmed(const Snapshot& snap, int row) {
    return TrimEnd(snap.row(row));
}

std::string Trimmed(const Console& console, int row) {
    return Trimmed(TakeSnapshot(console, {}), row);
}

}  // namespace trimensa::testing
