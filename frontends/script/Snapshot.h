#pragma once
// What a snapshot records of the machine: the screen as text, colours and pixels, the sounds
// since the previous snapshot, and how many files are open.

#include <string>
#include <utility>
#include <vector>

namespace trimensa {

class Console;
struct Sound;

struct Snapshot {
    std::string mode;  // "text" or "graphics"
    int cursorRow = 1;
    int cursorColumn = 1;
    std::vector<std::string> text;    // 25 rows, code page 437 shown as UTF-8
    std::vector<std::string> fg;      // 25 rows, one hex digit per cell
    std::vector<std::string> pixels;  // graphics: 200 rows of 320 digits 0-3; text: empty
    int background = 0;
    std::vector<std::pair<float, float>> sounds;  // [hertz, ticks]
    int filesOpen = 0;

    // Helpers for tests and tools; rows and columns count from 1.
    std::string row(int row) const;                                     // the whole row, UTF-8
    std::string cells(int row, int firstColumn, int lastColumn) const;  // part of a row
    char colourAt(int row, int column) const;                           // the fg digit of a cell
    int pixel(int x, int y) const;                                      // graphics only
};

Snapshot TakeSnapshot(const Console& console, std::vector<std::pair<float, float>> sounds);

}  // namespace trimensa
