#pragma once
// An animation written frame by frame, so that a long one never holds all its frames: the
// frames of one size and one palette, each shown for 1/fps of a second, looping for ever.

#include <optional>
#include <string>

#include "pictures/IndexedImage.h"

namespace trimensa {

class Animation {
  public:
    virtual ~Animation() = default;
    // The next frame; of the size and palette of the first.
    virtual void add(const IndexedImage& frame) = 0;
    // The bytes of the file once every frame is added; none when its library failed.
    virtual std::optional<std::string> finish() = 0;
};

}  // namespace trimensa
