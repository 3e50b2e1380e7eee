#pragma once
// Which 24 of the screen's 25 text rows a terminal of 24 rows shows, as a real terminal would
// have scrolled: rows 1-24 while the cursor and the latest change are on them, rows 2-25 once
// the program writes or types on row 25. The latest change is found by comparing each picture
// shown with the one before.

#include <array>

#include "console/TextScreen.h"

namespace trimensa {

class ShownRows {
  public:
    // The screen as it is about to be shown, its cursor included; returns the first row
    // shown from now on (1 or 2).
    int update(const TextScreen& text);
    int firstRow() const { return firstRow_; }
    // The row left out, 25 or 1.
    int hiddenRow() const { return firstRow_ == 1 ? TextScreen::rows : 1; }

  private:
    std::array<Cell, TextScreen::rows * TextScreen::maxColumns> previous_{};
    int previousColumns_ = 0;
    int latestChangeRow_ = 1;
    int firstRow_ = 1;
};

}  // namespace trimensa
