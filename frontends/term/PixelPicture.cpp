/*
 * Scales the screen into a buffer of colour indices, makes holes in it for the text's cells and
 * compares it with the buffer last shown to find the cells to send again. A cycle is draw, then
 * changes and the reading of pixels, then shown once the terminal has them. As shown swaps the two
 * buffers, pixels read after it are an older picture until the next draw. After forget or a new
 * size, changes covers the whole picture.
 */
#include "frontends/term/PixelPicture.h"

#include <algorithm>
#include <cstring>

#include "console/GraphicsScreen.h"

namespace trimensa {
namespace {

constexpr int screenWidth = GraphicsScreen::width;
constexpr int screenHeight = GraphicsScreen::height;
// Bands of changed rows this close together are sent as one.
constexpr int joinedGap = 2;

// Where two rows that differ first differ, and where their differences end, eight pixels at a
// time.
int FirstDifference(const std::uint8_t* a, const std::uint8_t* b, int width) {
    int x = 0;
    for (std::uint64_t p, q; x + 8 <= width; x += 8) {
        std::memcpy(&p, a + x, 8);
        std::memcpy(&q, b + x, 8);
        if (p != q)
            break;
    }
    // No bound is checked here: the rows must differ, which changedColumns makes sure of with
    // memcmp first. With the first difference at 13, the loop above stops at 8 and this one walks
    // on to 13.
    while (a[x] == b[x])
        ++x;
    return x;
}

int EndOfDifferences(const std::uint8_t* a, const std::uint8_t* b, int width) {
    int end = width;
    for (std::uint64_t p, q; end >= 8; end -= 8) {
        std::memcpy(&p, a + end - 8, 8);
        std::memcpy(&q, b + end - 8, 8);
        if (p != q)
            break;
    }
    // The end is exclusive: in a row of 20 whose last difference is at 13, the block 12 to 19
    // stops the loop above and this one brings end down to 14.
    while (a[end - 1] == b[end - 1])
        --end;
    return end;
}

}  // namespace

void PixelPicture::draw(const ScreenPixels& pixels, const PictureText& text,
                        const PixelLayout& layout, CellPixels cell) {
    if (layout != layout_ || cell != cell_) {
        layout_ = layout;
        cell_ = cell;
        const std::size_t size = static_cast<std::size_t>(layout.width) * layout.height;
        pixels_.assign(size, 0);
        shown_.assign(size, 0);
        shownValid_ = false;
        sourceColumn_.resize(layout.width);
        for (int x = 0; x < layout.width; ++x)
            sourceColumn_[x] = x * screenWidth / layout.width;
    }
    const int width = layout_.width;
    int drawnSource = -1;
    for (int y = 0; y < layout_.height; ++y) {
        std::uint8_t* out = pixels_.data() + y * width;
        const int source = y * screenHeight / layout_.height;
        // Copied before the holes are made, so a hole cannot spread into the cell row below it;
        // the -1 at the start keeps the first row from reading ahead of the buffer.
        if (source == drawnSource) {
            std::memcpy(out, out - width, width);
            continue;
        }
        drawnSource = source;
        const std::uint8_t* in = pixels.data() + source * screenWidth;
        for (int x = 0; x < width; ++x)
            out[x] = in[sourceColumn_[x]];
    }
    for (const PictureText::ClearCells& cells : text.clearCells()) {
        const int left = cells.column * cell_.width;
        const int right = cells.end * cell_.width;
        for (int y = cells.row * cell_.height; y < (cells.row + 1) * cell_.height; ++y)
            std::fill(pixels_.begin() + y * width + left, pixels_.begin() + y * width + right,
                      hole);
    }
}

std::array<int, 2> PixelPicture::changedColumns(int cellRow) const {
    const int width = layout_.width;
    int first = width;
    int end = 0;
    const int top = cellRow * cell_.height;
    for (int y = top; y < top + cell_.height; ++y) {
        // A row that shows the same screen row as the one above it is a copy of it, in the
        // picture shown as in the new one (the holes are whole cells): it changed as that did.
        if (y > top && y * screenHeight / layout_.height == (y - 1) * screenHeight / layout_.height)
            continue;
        const std::uint8_t* now = pixels_.data() + y * width;
        const std::uint8_t* before = shown_.data() + y * width;
        if (std::memcmp(now, before, width) == 0)
            continue;
        first = std::min(first, FirstDifference(now, before, width));
        end = std::max(end, EndOfDifferences(now, before, width));
    }
    return first < end ? std::array<int, 2>{first, end} : std::array<int, 2>{0, 0};
}

std::span<const PictureBand> PixelPicture::changes() {
    const PictureSize cells = layout_.cells;
    if (!shownValid_) {
        bands_[0] = {0, cells.rows, 0, cells.columns};
        return {bands_.data(), 1};
    }
    std::size_t count = 0;
    for (int row = 0; row < cells.rows; ++row) {
        const auto [first, end] = changedColumns(row);
        if (first == end)
            continue;
        const int firstColumn = first / cell_.width;
        // Rounded up, so that a cell changed only in part is sent whole: with cells 8 wide, pixels
        // [13, 18) give columns [1, 3).
        const int endColumn = (end + cell_.width - 1) / cell_.width;
        // Up to two unchanged rows are bridged: after a band with endRow 4, row 6 joins it and row
        // 7 starts another. Once maxBands are in use, the last one grows over every later change,
        // so none is lost.
        if (count > 0 && (row - bands_[count - 1].endRow <= joinedGap || count == maxBands)) {
            PictureBand& band = bands_[count - 1];
            band.endRow = row + 1;
            band.firstColumn = std::min(band.firstColumn, firstColumn);
            band.endColumn = std::max(band.endColumn, endColumn);
            continue;
        }
        bands_[count++] = {row, row + 1, firstColumn, endColumn};
    }
    return {bands_.data(), count};
}

// The next drawing fills every pixel anew: the buffers change places instead of a copy.
void PixelPicture::shown() {
    std::swap(shown_, pixels_);
    shownValid_ = true;
}

}  // namespace trimensa
