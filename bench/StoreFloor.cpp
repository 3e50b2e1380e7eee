/*
 * Sorts the lit pixels of a drawn screen by colour once, so that each draw() only clears the array
 * and stores bytes at known offsets.
 */
#include "bench/StoreFloor.h"

#include <cstring>

namespace trimensa {

StoreFloor::StoreFloor(const GraphicsScreen& drawn) {
    const auto& pixels = drawn.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Colour 0 needs no entry, since draw() clears first. Offsets on a 320x200 screen end at
        // 63999 and fit 16 bits.
        if (pixels[i] != 0)
            lit_[pixels[i] & 3].push_back(static_cast<std::uint16_t>(i));
    }
}

void StoreFloor::draw(Pixels& pixels) const {
    std::memset(pixels.data(), 0, pixels.size());
    for (int colour = 1; colour < 4; ++colour) {
        const auto value = static_cast<std::uint8_t>(colour);
        for (const std::uint16_t offset : lit_[colour])
            pixels[offset] = value;
    }
}

int StoreFloor::litPixels() const {
    return static_cast<int>(lit_[1].size() + lit_[2].size() + lit_[3].size());
}

}  // namespace trimensa
