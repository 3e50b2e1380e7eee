#pragma once
// Clipping a line to the clipWindow |x| <= 319, |y| <= 199 (in pixels from the screen centre,
// y upwards). The window is larger than the screen; the Console's line brings what still lies off
// the screen onto its border.

#include <cstdint>
#include <optional>
#include <span>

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
// outside the window, is skipped. A crossing that is not finite fails with overflow (failure 6).
ClipResult ClipToWindow(LineEnds& ends);
// The same without the failure: nothing where ClipToWindow fails.
std::optional<ClipResult> ClipToWindowUnlessOverflow(LineEnds& ends);

// Many lines clipped at once, line i's ends in x0[i], y0[i], x1[i], y1[i]: as ClipToWindow
// clips each, with the same arithmetic and so the same ends, but every step worked out for every
// line and the right one chosen, in a loop the compiler vectorises (no branch to mispredict, four
// divisions at a time). The result of each: where ClipToWindow would fail, or an end is not
// finite, overflow.
enum class Clipped : std::int32_t { draw, skipLine, overflow };
struct ClipBatch {
    std::span<float> x0, y0, x1, y1;
    std::span<Clipped> result;
};
void ClipAllToWindow(const ClipBatch& lines);

}  // namespace trimensa
