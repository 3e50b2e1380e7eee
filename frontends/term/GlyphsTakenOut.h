#pragma once
// The graphics screen's pixels as a picture of it in the terminal shows them: the glyphs of its
// text taken out (the terminal shows that text as its own characters), lines drawn over the text
// kept.

#include <array>
#include <cstdint>

namespace trimensa {

class GraphicsScreen;
class TextScreen;

using ScreenPixels = std::array<std::uint8_t, 320 * 200>;  // colours 0-3, row by row

void TakeOutGlyphs(const GraphicsScreen& screen, const TextScreen& text, ScreenPixels& pixels);

}  // namespace trimensa
