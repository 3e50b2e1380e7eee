/*
 * Picks the block of whole terminal cells for the picture: it is bounded by the terminal and the
 * drawing limit, one side is shortened to 4:3 if asked, then the block is centred and its size in
 * pixels follows from its cells.
 */
#include "frontends/term/PixelLayout.h"

#include <algorithm>

namespace trimensa {

PixelLayout LayOutPixelPicture(int columns, int lines, CellPixels cell, PictureShape shape,
                               PixelLimit limit) {
    cell.width = std::max(cell.width, 1);
    cell.height = std::max(cell.height, 1);
    // The cells available: the terminal's, and no more than the terminal draws.
    int maxColumns = std::max(columns, 1);
    int maxRows = std::max(lines, 1);
    // Rounding down keeps the picture within the limit, except that one cell stays even when the
    // limit is smaller than that.
    if (limit.width > 0)
        maxColumns = std::clamp(limit.width / cell.width, 1, maxColumns);
    if (limit.height > 0)
        maxRows = std::clamp(limit.height / cell.height, 1, maxRows);
    PixelLayout layout;
    layout.cells = {maxColumns, maxRows};
    if (shape == PictureShape::fourByThree) {
        // The largest 4:3 rectangle of pixels that fits, then the cells nearest to it.
        const long width = static_cast<long>(maxColumns) * cell.width;
        const long height = static_cast<long>(maxRows) * cell.height;
        // Too wide for 4:3, so the height decides: 80 by 24 cells of 8 by 16 are 640 by 384
        // pixels, 512 are wanted, which gives 64 columns and a left of 8.
        if (width * 3 > height * 4) {
            const long wanted = height * 4 / 3;
            layout.cells.columns = static_cast<int>(
                std::clamp<long>((wanted + cell.width / 2) / cell.width, 1, maxColumns));
        } else {
            const long wanted = width * 3 / 4;
            layout.cells.rows = static_cast<int>(
                std::clamp<long>((wanted + cell.height / 2) / cell.height, 1, maxRows));
        }
    }
    layout.top = std::max(0, (lines - layout.cells.rows) / 2);
    layout.left = std::max(0, (columns - layout.cells.columns) / 2);
    layout.width = layout.cells.columns * cell.width;
    layout.height = layout.cells.rows * cell.height;
    return layout;
}

}  // namespace trimensa
