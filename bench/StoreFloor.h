#pragma once
// The physical floor of a redraw: the screen cleared, then one byte stored for every pixel the
// view lights, in screen order, with nothing worked out: no projection, no clipping, no line
// arithmetic. A redraw cannot do less memory work than this, though wide stores of the level
// runs may beat its one store a pixel, so it is a floor of the work, not a strict lower bound.

#include <array>
#include <cstdint>
#include <vector>

#include "bench/Segments.h"
#include "console/GraphicsScreen.h"

namespace trimensa {

class StoreFloor {
  public:
    // The lit pixels of a screen the view has drawn.
    explicit StoreFloor(const GraphicsScreen& drawn);
    void draw(Pixels& pixels) const;
    int litPixels() const;

  private:
    // The offsets lit in each colour 1 to 3.
    std::array<std::vector<std::uint16_t>, 4> lit_;
};

}  // namespace trimensa
