#pragma once
// A picture of few colours as the graphics screen holds it: a palette and, for every pixel, the
// number of its colour. Animations are written from these, so that every frame of one shares
// the palette and no colour has to be looked up again.

#include <cstdint>
#include <vector>

#include "console/ScreenImage.h"

namespace trimensa {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;           // at most 256 colours
    std::vector<std::uint8_t> indices;  // row by row, each a place in the palette

    // The picture in its colours, pixel for pixel.
    ScreenImage colours() const {
        ScreenImage image;
        image.width = width;
        image.height = height;
        image.pixels.reserve(indices.size());
        for (const std::uint8_t index : indices)
            image.pixels.push_back(palette[index]);
        return image;
    }
};

// The smallest rectangle that holds every pixel where two pictures of one size differ.
struct ChangedArea {
    int left = 0;
    int top = 0;
    int width = 0;  // 0: the pictures are the same
    int height = 0;
};

ChangedArea ChangedBetween(const IndexedImage& before, const IndexedImage& after);

}  // namespace trimensa
