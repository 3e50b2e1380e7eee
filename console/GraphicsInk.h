#pragma once
// The graphics screen's four colours as the text colours they show as, for every presenter of
// the screen (pixels, the terminal's picture, the drawing as SVG): 0 is the background colour,
// 1-3 light cyan, light magenta and white.

#include "console/Colour.h"

namespace trimensa {

// `colour` 0-3 (only its two low bits count); `background` the background colour 0-15.
Colour GraphicsInk(int colour, int background);

}  // namespace trimensa
