#pragma once
// Where the graphics screen's text stands on a picture of it that the terminal shows in its own
// cells (braille dots, or pixels): each row of text as a run of ordinary characters, starting
// where its text begins, so that legends, prompts and typed answers stay readable; rows of text
// that follow each other on the screen follow each other in the picture.

#include <array>
#include <optional>
#include <span>

namespace trimensa {

class TextScreen;

struct PictureSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The picture in the 4:3 shape of the PC's monitor, or filling the terminal (--stretch).
enum class PictureShape { fourByThree, stretched };

// Where one row of the text grid is shown: its characters from textColumn on (1-based) stand
// one by one from the picture's row, column (0-based).
struct TextRun {
    int row = 0;
    int column = 0;
    int textColumn = 0;
    int length = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class PictureText {
  public:
    // Places the screen's text on a picture of this many cells.
    void place(const TextScreen& text, PictureSize size);

    // The text of a row of the text grid (1-25); its length is 0 when the row is blank.
    const TextRun& run(int textRow) const { return runs_[textRow - 1]; }

    // Where the text cursor at this row and column (1-based) stands in the picture.
    struct Position {
        int row = 0;
        int column = 0;
    };
    Position position(int textRow, int textColumn) const;

    // The cells a picture of pixels leaves clear, so that what the terminal shows in them shows:
    // the text's, and the cursor's while it is shown (set after place).
    struct ClearCells {
        int row = 0;
        int column = 0;
        int end = 0;  // the cells [column, end) of the picture's row
    };
    void keepClear(std::optional<Position> cursor) { cursor_ = cursor; }
    std::span<const ClearCells> clearCells() const;

  private:
    void placeBlocks();

    PictureSize size_;
    int textColumns_ = 40;
    std::array<TextRun, 25> runs_{};
    std::optional<Position> cursor_;
    mutable std::array<ClearCells, 26> clear_{};
};

// Whether a character of the text grid shows nothing (a blank cell).
bool IsBlankCharacter(unsigned char character);

}  // namespace trimensa
