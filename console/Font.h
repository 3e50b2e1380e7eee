#pragma once
// The PC's character glyphs, embedded at build time from the VGA console fonts: 8x16 for the
// text screen, 8x8 for the graphics screen's text. Each row is one byte, bit 7 the leftmost pixel.

#include <cstdint>
#include <span>

namespace trimensa {

std::span<const std::uint8_t, 8> Glyph8x8(std::uint8_t character);
std::span<const std::uint8_t, 16> Glyph8x16(std::uint8_t character);

}  // namespace trimensa
