#pragma once
// The graphics screen as the terminal shows it where it has no pictures of its own: Unicode
// braille characters of 2x4 dots, at most 160 characters across for the 320 pixels (a dot is set
// when any pixel it covers is lit). The screen's text cells are not drawn as dots but given back
// as runs of ordinary characters (PictureText).

#include <array>
#include <cstdint>

#include "frontends/term/GlyphsTakenOut.h"
#include "frontends/term/PictureText.h"

namespace trimensa {

class GraphicsScreen;
class TextScreen;

struct BrailleCell {
    char32_t character = U' ';
    std::uint8_t colour = 0;  // the most frequent lit graphics colour under it (1-3), 0 if none
};

// The picture's size in characters, stretched: 160x50 (a dot for each pixel), or the largest
// size of that shape that fits the terminal.
PictureSize BraillePictureSize(int terminalColumns, int terminalRows);
// The picture's size in characters with the 4:3 shape the PC's monitor gave the screen, for
// cells cellAspect times as tall as wide: the largest that fits, at most 160 across.
PictureSize FourByThreePictureSize(int terminalColumns, int terminalRows, double cellAspect = 2);

class BraillePicture {
  public:
    static constexpr int maxColumns = 160;
    static constexpr int maxRows = 60;  // 160 across at 4:3

    // Redraws the picture from the screen at the given size (at most 160x60).
    void draw(const GraphicsScreen& screen, const TextScreen& text, PictureSize size);

    PictureSize size() const { return size_; }
    const BrailleCell& cell(int row, int column) const { return cells_[row * maxColumns + column]; }
    // The text of a row of the text grid (1-25); its length is 0 when the row is blank.
    const TextRun& textRun(int textRow) const { return text_.run(textRow); }

    // Where the text cursor at this row and column (1-based) stands in the picture.
    using Position = PictureText::Position;
    Position textPosition(int textRow, int textColumn) const {
        return text_.position(textRow, textColumn);
    }

  private:
    void drawDots();
    void measureDots();  // the pixel ranges of the dots, for the size

    // The pixels each dot covers: rows [top, bottom) and columns [left, right), for size_.
    struct Span {
        std::int16_t first = 0;
        std::int16_t end = 0;
    };

    PictureSize size_;
    PictureSize measuredSize_;
    std::array<Span, maxRows * 4> dotRows_{};
    std::array<Span, maxColumns * 2> dotColumns_{};
    std::array<BrailleCell, maxColumns * maxRows> cells_{};
    PictureText text_;
    ScreenPixels lit_{};  // the pixels with the text's glyphs taken out
};

}  // namespace trimensa
