#pragma once
// The grid of character cells and the cursor that printing moves: 80x25 on the text screen,
// 40x25 on the graphics screen, where each cell written is also drawn as pixels.

#include <array>
#include <cstdint>

namespace trimensa {

class GraphicsScreen;

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t colour = 7;  // foreground, 0-15
    friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
  public:
    static constexpr int rows = 25;
    static constexpr int maxColumns = 80;

    // Starts a cleared grid of the given width; with a picture, cells are also drawn into it.
    void reset(int columns, GraphicsScreen* picture);

    int columns() const { return columns_; }
    const Cell& cell(int row, int column) const {
        return cells_[(row - 1) * maxColumns + column - 1];
    }

    void setColour(int colour) { colour_ = static_cast<std::uint8_t>(colour); }
    int colour() const { return colour_; }

    void clear();
    void locate(int row, int column);
    int row() const { return row_; }
    // The cursor column, 1 to columns(); just after the last column it reads columns() + 1.
    int column() const { return column_; }

    // Writes one character at the cursor and moves it on, wrapping to the next row (and
    // scrolling) when the next character comes after the last column.
    void put(std::uint8_t character);
    // Moves the cursor to column 1 of the next row, scrolling at the last row.
    void newLine();
    // Moves the cursor back one cell, to the end of the previous row from column 1.
    void backOne();
    // Writes one cell without moving the cursor.
    void write(int row, int column, std::uint8_t character);

  private:
    void scroll();

    std::array<Cell, rows * maxColumns> cells_{};
    int columns_ = maxColumns;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t colour_ = 7;
    GraphicsScreen* picture_ = nullptr;
};

}  // namespace trimensa
