#pragma once
// The whole redraw as bare code: projection of every point, a cleared screen with the two key
// legends, and each line scaled, clipped, rounded and drawn with spans, without the program's
// checks for overflow, its dispatch points or its Console. The same pixels as the view.

#include "bench/Segments.h"
#include "program/Program.h"

namespace trimensa {

class PipelineFloor {
  public:
    // The figure, view and legends of a program whose view has been drawn.
    explicit PipelineFloor(const Program& program);
    void draw(Pixels& pixels);

  private:
    Figure figure_;
    float eyeZ_;
    float scale_;
    ProjectedTable projected_;
    // The legends' characters, row 24 then row 25, as the view's set-up prints them.
    std::array<std::uint8_t, 2 * 40> legends_{};
};

}  // namespace trimensa
