#pragma once
// Where and in which colour a front end draws the blinking cursor over the screen's picture: the
// bottom two pixel rows of its 8x16 cell on the text screen, the bottom row of its 8x8 cell on
// the graphics screen, in the colour text is printed in.

#include "console/ScreenImage.h"

namespace trimensa {

class Console;

struct CursorMark {
    int x = 0, y = 0, width = 0, height = 0;  // in the picture's pixels
    Rgb colour;
};

CursorMark CursorMarkOf(const Console& console);

}  // namespace trimensa
