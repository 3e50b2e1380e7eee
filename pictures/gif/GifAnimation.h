#pragma once
// Animations as GIF files (giflib): the palette once, then each frame as the rectangle that
// changed since the one before, looping for ever.

#include <memory>

#include "pictures/Animation.h"

namespace trimensa {

// An animation of frames shown `fps` times a second (1 to 50: GIF counts hundredths).
std::unique_ptr<Animation> NewGifAnimation(int fps);

// How long frame `frame` stays, in hundredths of a second, so that the frames take as long in
// all as they should: at 12 a second they stay 8, 9, 8, 8, 9, ...
int FrameCentiseconds(int frame, int fps);

}  // namespace trimensa
