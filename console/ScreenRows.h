#pragma once
// The screen as a presenter that writes pixels straight into a surface of its own needs it (the
// window, the page): rows of palette indices, and which rows have changed since it last took
// them. The graphics screen's rows are its own bytes through its four colours; the text screen's
// are its cells drawn with the 8x16 font through the sixteen colours. No picture in RGB is made:
// the presenter turns a row's indices into its own pixels through the palette as it writes them.

#include <array>
#include <cstdint>

#include "console/GraphicsScreen.h"
#include "console/ScreenImage.h"
#include "console/TextScreen.h"

namespace trimensa {

class Console;

class ScreenRows {
  public:
    // Takes what the console shows now. The rows that differ from the ones taken last are marked
    // changed; all of them at the first taking, after forget(), or when the mode or a colour of
    // the palette changed.
    void take(const Console& console);
    // All rows count as changed at the next taking (the presenter lost its picture).
    void forget() { taken_ = false; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The colours of the indices: 4 on the graphics screen, 16 on the text screen.
    int colours() const { return colours_; }
    const std::array<Rgb, 16>& palette() const { return palette_; }

    // The screen changes in groups of eight pixels of a row (a cell of the text screen). The
    // changed rows lie in [firstChanged(), endChanged()), their changed columns in
    // [leftChanged(), rightChanged()); none when firstChanged() == endChanged().
    static constexpr int group = 8;
    int firstChanged() const { return firstChanged_; }
    int endChanged() const { return endChanged_; }
    int leftChanged() const { return leftChanged_; }
    int rightChanged() const { return rightChanged_; }
    // Whether row y changed, and each run of its changed groups, as columns [left, right).
    bool changed(int y) const { return (groups_[y][0] | groups_[y][1]) != 0; }
    template <typename Run>
    void eachChangedRun(int y, Run run) const {
        const int groups = width_ / group;
        auto isChanged = [&](int g) { return (groups_[y][g / 64] >> (g % 64)) & 1; };
        for (int g = 0; g < groups;) {
            if (!isChanged(g)) {
                ++g;
                continue;
            }
            int end = g + 1;
            while (end < groups && isChanged(end))
                ++end;
            run(g * group, end * group);
            g = end;
        }
    }

    // Pixel row y of the screen last taken, as palette indices (valid until the next row() or
    // take()).
    const std::uint8_t* row(int y);

  private:
    void takeGraphics(const GraphicsScreen& screen);
    void takeText(const TextScreen& text);
    void markChanged(int y, int firstGroup, int endGroup);

    bool taken_ = false;
    bool graphics_ = false;
    int width_ = 0;
    int height_ = 0;
    int colours_ = 0;
    std::array<Rgb, 16> palette_{};
    int background_ = 0;  // the text screen's background index
    int firstChanged_ = 0;
    int endChanged_ = 0;
    int leftChanged_ = 0;
    int rightChanged_ = 0;
    // A bit for each group of each row: set when it changed.
    std::array<std::array<std::uint64_t, 2>, ScreenImage::textHeight> groups_{};
    std::array<std::uint8_t, GraphicsScreen::width * GraphicsScreen::height> pixels_{};
    std::array<Cell, TextScreen::rows * TextScreen::maxColumns> cells_{};
    std::array<std::uint8_t, ScreenImage::textWidth> textRow_{};
};

}  // namespace trimensa
