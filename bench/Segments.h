#pragma once
// The segments of a drawing as the view computes them (scaled, projected, clipped, rounded to
// pixels and brought onto the screen), and other ways to draw the same segments: the textbook
// line (the pixels every other drawing is checked against), the span floor (the raster alone,
// as bare loops into a byte array) and a peer (cairo, without antialiasing).

#include <array>
#include <cstdint>
#include <vector>

#include "program/Program.h"

namespace trimensa {

struct Segment {
    int x0, y0, x1, y1;
};

// The segments of the lines of the program's figure, from its ProjectedTable and scale.
std::vector<Segment> ClippedSegments(const Program& program);

using Pixels = std::array<std::uint8_t, 320 * 200>;

// The symmetric Bresenham loop, one pixel a step, both axes tested at every step: the reference
// for the pixels of a segment, too slow to be a floor.
void DrawBresenham(const std::vector<Segment>& segments, Pixels& pixels);
// The raster's lower bound: one fill a level segment, one store a row an upright one, a bare
// loop along the longer axis any other.
void DrawSpanFloor(const std::vector<Segment>& segments, Pixels& pixels);

// cairo on a 320x200 A8 surface; the surface is made once and reused.
class CairoPeer {
  public:
    CairoPeer();
    ~CairoPeer();
    void draw(const std::vector<Segment>& segments);
    // The surface as 0/1 per pixel.
    void read(Pixels& pixels) const;

  private:
    struct Surface;
    Surface* surface_;
};

}  // namespace trimensa
