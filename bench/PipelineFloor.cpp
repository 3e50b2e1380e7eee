/*
 * Copies the figure, eye position, scale and legends out of a program once, so later changes to
 * that program don't reach draw(). Each draw() projects the points into a table, clears the
 * pixels, lays down the legends and draws the lines over them. The order matters: the lines look
 * up their projected ends, and clearing later would erase what was drawn.
 */
#include "bench/PipelineFloor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "bench/SpanRaster.h"
#include "console/Font.h"
#include "console/GraphicsScreen.h"
#include "viewer/Clipping.h"

namespace trimensa {
namespace {

// The eight pixels of each glyph row byte, the text colour for a set bit.
constexpr auto glyphRowPixels = [] {
    std::array<std::array<std::uint8_t, 8>, 256> rows{};
    for (int bits = 0; bits < 256; ++bits) {
        for (int c = 0; c < 8; ++c)
            rows[bits][c] = (bits >> (7 - c)) & 1 ? GraphicsScreen::textColour : 0;
    }
    return rows;
}();

// Adding 0.5 before the cast rounds to nearest; x = 160 gives 320, which the clamp brings back to
// the last column, 319.
int Column(float x) {
    return std::clamp(static_cast<int>(static_cast<double>(160 + x) + 0.5), 0, 319);
}

int Row(float y) {
    return std::clamp(static_cast<int>(static_cast<double>(100 - y) + 0.5), 0, 199);
}

}  // namespace

PipelineFloor::PipelineFloor(const Program& program)
    : figure_(program.figure), eyeZ_(program.view.eyeZ), scale_(program.view.scaleFactor) {
    const TextScreen& text = program.console.textScreen();
    for (int column = 1; column <= 40; ++column) {
        legends_[column - 1] = text.cell(24, column).character;
        legends_[40 + column - 1] = text.cell(25, column).character;
    }
}

void PipelineFloor::draw(Pixels& pixels) {
    for (int i = 1; i <= figure_.pointCount; ++i) {
        const float d = eyeZ_ - figure_.points.z[i];
        // A point level with the eye would divide by zero and one behind it would flip sign, so
        // both get a large fixed factor.
        const float factor = d > -0.001f ? 10000 : eyeZ_ / d;
        projected_.px[i] = factor * figure_.points.x[i];
        projected_.py[i] = factor * figure_.points.y[i];
    }
    pixels.fill(0);
    for (int i = 0; i < 80; ++i) {
        const auto glyph = Glyph8x8(legends_[i]);
        std::uint8_t* cell = pixels.data() + (23 + i / 40) * 8 * 320 + (i % 40) * 8;
        for (int r = 0; r < 8; ++r)
            std::memcpy(cell + r * 320, glyphRowPixels[glyph[r]].data(), 8);
    }
    for (int i = 1; i <= figure_.lineCount; ++i) {
        const int from = figure_.lines.fromPoint[i];
        const int to = figure_.lines.toPoint[i];
        if (from < 0 || from > pointCapacity || to < 0 || to > pointCapacity)
            continue;
        LineEnds ends{scale_ * projected_.px[from], scale_ * projected_.py[from],
                      scale_ * projected_.px[to], scale_ * projected_.py[to]};
        if (ClipLine(ends) == ClipResult::skipLine)
            continue;
        DrawSpanSegment({Column(ends.x0), Row(ends.y0), Column(ends.x1), Row(ends.y1)}, pixels);
    }
}

}  // namespace trimensa
