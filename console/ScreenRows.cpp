/*
 * Keeps a copy of the screen last taken and works out which parts of the picture differ from it.
 * take() compares the console with that copy, updates it, and records the changes as a bit per
 * eight-pixel group in each row and as one enclosing rectangle. row() then gives a row's palette
 * indices from the copy, not from the console, so it shows the state of the last take().
 */
#include "console/ScreenRows.h"

#include <algorithm>
#include <cstring>

#include "console/Console.h"
#include "console/Font.h"

namespace trimensa {
namespace {

constexpr int glyphHeight = ScreenImage::textHeight / TextScreen::rows;  // 16
constexpr int textColumns = ScreenImage::textWidth / 8;                  // 80

// Each glyph row byte as the eight bytes of its pixels, 0xFF where a bit is set (bit 7 the
// leftmost pixel), read as one word in the machine's own byte order.
const std::array<std::uint64_t, 256> glyphRowMasks = [] {
    // Built through memcpy, as row() writes its words, so the pixel order comes out right on
    // either byte order.
    std::array<std::uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits) {
        std::array<std::uint8_t, 8> pixels{};
        for (int c = 0; c < 8; ++c)
            pixels[c] = (bits >> (7 - c)) & 1 ? 0xFF : 0;
        std::memcpy(&masks[bits], pixels.data(), 8);
    }
    return masks;
}();

}  // namespace

void ScreenRows::take(const Console& console) {
    const bool graphics = console.mode() == ScreenMode::graphics;
    // Entries a mode does not use stay zero, so whole palettes can be compared.
    std::array<Rgb, 16> palette{};
    if (graphics) {
        for (int c = 0; c < 4; ++c)
            palette[c] = GraphicsColour(c, console.graphicsScreen().background());
    } else {
        for (int c = 0; c < 16; ++c)
            palette[c] = TextColour(c);
    }
    // In graphics the background is already part of the palette.
    const int background = graphics ? 0 : console.backgroundColour() & 15;
    // Must be worked out before the fields below are overwritten. A new palette or background can
    // alter pixels whose cells or indices are the same, so everything then counts as changed.
    const bool anew =
        !taken_ || graphics != graphics_ || palette != palette_ || background != background_;
    taken_ = true;
    graphics_ = graphics;
    palette_ = palette;
    background_ = background;
    colours_ = graphics ? 4 : 16;
    width_ = graphics ? GraphicsScreen::width : ScreenImage::textWidth;
    height_ = graphics ? GraphicsScreen::height : ScreenImage::textHeight;
    if (anew) {
        const int groups = width_ / group;
        // Shifting a 64-bit word by 64 is undefined, hence the cases. Text has 640 / 8 = 80
        // groups: a full first word and 16 bits in the second. Graphics has 40, all in the first.
        const std::array<std::uint64_t, 2> all{
            groups >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << groups) - 1,
            groups > 64 ? (std::uint64_t{1} << (groups - 64)) - 1 : 0};
        std::fill(groups_.begin(), groups_.end(), all);
        firstChanged_ = leftChanged_ = 0;
        endChanged_ = height_;
        rightChanged_ = width_;
        if (graphics)
            pixels_ = console.graphicsScreen().pixels();
        else
            std::copy_n(&console.textScreen().cell(1, 1), cells_.size(), cells_.begin());
        return;
    }
    std::fill(groups_.begin(), groups_.end(), std::array<std::uint64_t, 2>{});
    // Larger than any row or column, so the first change found lowers both.
    firstChanged_ = leftChanged_ = height_ + width_;
    endChanged_ = rightChanged_ = 0;
    if (graphics)
        takeGraphics(console.graphicsScreen());
    else
        takeText(console.textScreen());
    // Nothing changed: the rectangle becomes empty at 0 instead of keeping the large start values.
    if (endChanged_ == 0)
        firstChanged_ = leftChanged_ = 0;
}

// endGroup is one past the last changed group.
void ScreenRows::markChanged(int y, int firstGroup, int endGroup) {
    firstChanged_ = std::min(firstChanged_, y);
    // No maximum is needed, because both callers go down the screen.
    endChanged_ = y + 1;
    leftChanged_ = std::min(leftChanged_, firstGroup * group);
    rightChanged_ = std::max(rightChanged_, endGroup * group);
}

// A changed row is compared and copied a group of eight pixels (one word) at a time.
void ScreenRows::takeGraphics(const GraphicsScreen& screen) {
    constexpr int width = GraphicsScreen::width;
    constexpr int groups = width / group;
    const std::uint8_t* now = screen.pixels().data();
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        std::uint8_t* shown = pixels_.data() + y * width;
        const std::uint8_t* row = now + y * width;
        if (std::memcmp(shown, row, width) == 0)
            continue;
        std::uint64_t changedGroups = 0;
        int first = groups;
        int end = 0;
        for (int g = 0; g < groups; ++g) {
            // Copied into words, since the rows need not be aligned for 64-bit reads.
            std::uint64_t before;
            std::uint64_t after;
            std::memcpy(&before, shown + g * group, group);
            std::memcpy(&after, row + g * group, group);
            if (before == after)
                continue;
            changedGroups |= std::uint64_t{1} << g;
            first = std::min(first, g);
            end = g + 1;
        }
        // Only after the comparison, which needs the old row.
        std::memcpy(shown, row, width);
        groups_[y][0] = changedGroups;
        markChanged(y, first, end);
    }
}

void ScreenRows::takeText(const TextScreen& text) {
    for (int row = 0; row < TextScreen::rows; ++row) {
        // cell() counts from 1, while the loops here count from 0.
        const Cell* now = &text.cell(row + 1, 1);
        Cell* shown = cells_.data() + row * TextScreen::maxColumns;
        std::array<std::uint64_t, 2> changedCells{};
        int first = textColumns;
        int end = 0;
        for (int column = 0; column < textColumns; ++column) {
            if (shown[column] == now[column])
                continue;
            // A cell is eight pixels wide, so it is exactly one group: column 70 is bit 6 of the
            // second word.
            changedCells[column / 64] |= std::uint64_t{1} << (column % 64);
            first = std::min(first, column);
            end = column + 1;
            shown[column] = now[column];
        }
        if (end == 0)
            continue;
        // A changed cell marks all 16 of its pixel rows: row 2 here marks y 32 to 47.
        for (int y = row * glyphHeight; y < (row + 1) * glyphHeight; ++y) {
            groups_[y] = changedCells;
            markChanged(y, first, end);
        }
    }
}

// In text mode the result lies in a shared buffer that the next call overwrites; in graphics it
// points into the copy.
const std::uint8_t* ScreenRows::row(int y) {
    if (graphics_)
        return pixels_.data() + y * GraphicsScreen::width;
    // Each cell's glyph row: the cell's colour where a bit is set, the background elsewhere.
    const Cell* cells = cells_.data() + (y / glyphHeight) * TextScreen::maxColumns;
    const int line = y % glyphHeight;
    // The product repeats the index in all eight bytes: 7 becomes 0x0707070707070707.
    const std::uint64_t background = 0x0101010101010101u * static_cast<std::uint8_t>(background_);
    std::uint8_t* out = textRow_.data();
    for (int column = 0; column < textColumns; ++column, out += 8) {
        const Cell& cell = cells[column];
        const std::uint64_t mask = glyphRowMasks[Glyph8x16(cell.character)[line]];
        const std::uint64_t ink = 0x0101010101010101u * static_cast<std::uint8_t>(cell.colour & 15);
        // The mask's bytes are 0xFF or 0, so each pixel takes exactly one of the two indices.
        const std::uint64_t eight = (ink & mask) | (background & ~mask);
        std::memcpy(out, &eight, 8);
    }
    return textRow_.data();
}

}  // namespace trimensa
