#pragma once
// Clipping a line to the clipWindow |x| <= 319, |y| <= 199 (in pixels from the screen centre,
// y upwards). The window is larger than the screen; the Console's line brings what still lies off
// the screen onto its border.

namespace trimensa {

inline constexpr float clipHalfWidth = 319;
inline constexpr float clipHalfHeight = 199;

// End 0 is the line's fromPoint, end 1 its toPoint.
struct LineEnds {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};

enum class ClipResult { draw, skipLine };

// Moves an end outside the window onto the edge on its side, along the whole straight line
// through both ends; end 0 first, then end 1. A line parallel to that edge, or meeting it
// outside the window, is skipped.
ClipResult ClipToWindow(LineEnds& ends);

}  // namespace trimensa
