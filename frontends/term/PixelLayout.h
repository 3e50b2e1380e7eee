#pragma once
// Where the graphics screen stands as pixels in the terminal: the cells it covers, centred, and
// its size in the terminal's pixels (those cells' pixels, all of them). In the 4:3 shape it is
// the largest picture of that shape that fits, as whole cells; stretched it fills the terminal.
// A terminal that draws pictures only up to some size gets a picture of at most that size.

#include "frontends/term/PictureText.h"

namespace trimensa {

// A terminal cell's size in pixels.
struct CellPixels {
    int width = 0;
    int height = 0;
    friend bool operator==(const CellPixels&, const CellPixels&) = default;
};

// The largest picture the terminal draws, in pixels (0: no limit).
struct PixelLimit {
    int width = 0;
    int height = 0;
};

struct PixelLayout {
    PictureSize cells;
    int top = 0;  // the first cell's row and column, from 0
    int left = 0;
    int width = 0;  // in pixels
    int height = 0;
    friend bool operator==(const PixelLayout&, const PixelLayout&) = default;
};

PixelLayout LayOutPixelPicture(int columns, int lines, CellPixels cell, PictureShape shape,
                               PixelLimit limit = {});

}  // namespace trimensa
