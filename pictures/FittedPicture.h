#pragma once
// A picture brought to another size: scaled evenly to fit, each new pixel the mean of the
// pixels it covers (so that a line one pixel wide stays seen in a small thumbnail), centred, the
// rest in a fill colour.

#include "console/ScreenImage.h"

namespace trimensa {

// The picture `width` x `height`; a size of whole multiples of the source gives each source
// pixel as a square of that many.
ScreenImage FittedPicture(const ScreenImage& source, int width, int height, Rgb fill);

}  // namespace trimensa
