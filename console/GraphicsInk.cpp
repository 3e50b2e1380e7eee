/*
 * Turns a pixel value into a text colour, masking both arguments, so that 4 counts as 0, the
 * background.
 */
#include "console/GraphicsInk.h"

namespace trimensa {

Colour GraphicsInk(int colour, int background) {
    switch (colour & 3) {
        case 1:
            return Colour::lightCyan;
        case 2:
            return Colour::lightMagenta;
        case 3:
            return Colour::white;
        default:
            return static_cast<Colour>(background & 15);
    }
}

}  // namespace trimensa
