#include "frontends/term/PixelPicture.h"

#include <algorithm>
#include <cstring>

#include "console/GraphicsScreen.h"
#include "console/TextScreen.h"

namespace trimensa {
namespace {

constexpr int screenWidth = GraphicsScreen::width;
constexpr int screenHeight = GraphicsScreen::height;
// Bands of changed rows this close together are sent as one.
constexpr int joinedGap = 2;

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
        if (source == drawnSource) {
            std::memcpy(out, out - width, width);
            continue;
        }
        drawnSource = source;
        const std::uint8_t* in = pixels.data() + source * screenWidth;
        for (int x = 0; x < width; ++x)
            out[x] = in[sourceColumn_[x]];
    }
    for (int textRow = 1; textRow <= TextScreen::rows; ++textRow) {
        const TextRun& run = text.run(textRow);
        if (run.length == 0 || run.row >= layout_.cells.rows)
            continue;
        const int left = run.column * cell_.width;
        const int right = std::min(run.column + run.length, layout_.cells.columns) * cell_.width;
        for (int y = run.row * cell_.height; y < (run.row + 1) * cell_.height; ++y)
            std::fill(pixels_.begin() + y * width + left, pixels_.begin() + y * width + right,
                      hole);
    }
}

std::array<int, 2> PixelPicture::changedColumns(int cellRow) const {
    const int width = layout_.width;
    int first = width;
    int end = 0;
    for (int y = cellRow * cell_.height; y < (cellRow + 1) * cell_.height; ++y) {
        const std::uint8_t* now = pixels_.data() + y * width;
        const std::uint8_t* before = shown_.data() + y * width;
        if (std::memcmp(now, before, width) == 0)
            continue;
        int left = 0;
        while (now[left] == before[left])
            ++left;
        int right = width;
        while (now[right - 1] == before[right - 1])
            --right;
        first = std::min(first, left);
        end = std::max(end, right);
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
        const int endColumn = (end + cell_.width - 1) / cell_.width;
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

void PixelPicture::shown() {
    shown_ = pixels_;
    shownValid_ = true;
}

}  // namespace trimensa
