#pragma once
// Animations as animated PNG files (APNG): each frame's pixels encoded by libpng as a palette
// PNG, the animation's chunks (acTL, fcTL, fdAT) written here around them. A viewer without
// animations shows the first frame.

#include <memory>

#include "pictures/Animation.h"

namespace trimensa {

// An animation of frames shown `fps` times a second, looping for ever; each frame after the
// first is the rectangle that changed, over what the frame before left.
std::unique_ptr<Animation> NewApngAnimation(int fps);

}  // namespace trimensa
