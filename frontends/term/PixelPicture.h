#pragma once
// The graphics screen as the terminal's own pixels, for a terminal that draws pictures of
// colour indices (sixel): every pixel of the picture shows the screen pixel that the window's
// scaling would show there (nearest neighbour, whole pixels), the cells where the screen's text
// stands as characters (and the cursor, while it is shown) left as holes, so that they show.
// It keeps the picture the terminal shows, so that only the bands of cells that changed since
// are sent again.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "frontends/term/GlyphsTakenOut.h"
#include "frontends/term/PictureText.h"
#include "frontends/term/PixelLayout.h"

namespace trimensa {

// Whole cells of the picture, from 0: rows [firstRow, endRow), columns [firstColumn, endColumn).
struct PictureBand {
    int firstRow = 0;
    int endRow = 0;
    int firstColumn = 0;
    int endColumn = 0;
    friend bool operator==(const PictureBand&, const PictureBand&) = default;
};

class PixelPicture {
  public:
    static constexpr std::uint8_t hole = 4;  // a pixel that leaves the cell's character seen
    static constexpr int maxBands = 8;

    // Draws the screen's pixels (with the glyphs of its text taken out) at the layout's size.
    void draw(const ScreenPixels& pixels, const PictureText& text, const PixelLayout& layout,
              CellPixels cell);

    // What differs from the picture the terminal shows: all of it when it shows none, else the
    // bands of cell rows that changed, each as wide as its changes; empty when nothing did.
    std::span<const PictureBand> changes();
    // The terminal now shows the picture drawn last; or none of it (its screen was cleared).
    void shown();
    void forget() { shownValid_ = false; }

    int width() const { return layout_.width; }
    int height() const { return layout_.height; }
    CellPixels cell() const { return cell_; }
    std::uint8_t at(int x, int y) const { return pixels_[y * layout_.width + x]; }
    const std::uint8_t* row(int y) const { return pixels_.data() + y * layout_.width; }

  private:
    // The first and the end column of pixels that differ in this cell row; first == end if none.
    std::array<int, 2> changedColumns(int cellRow) const;

    PixelLayout layout_;
    CellPixels cell_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> shown_;
    std::vector<int> sourceColumn_;  // the screen column each pixel column shows
    bool shownValid_ = false;
    std::array<PictureBand, maxBands> bands_{};
};

}  // namespace trimensa
