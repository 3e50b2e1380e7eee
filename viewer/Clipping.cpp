#include "viewer/Clipping.h"

#include <cmath>

#include "viewer/Overflow.h"

namespace trimensa {
namespace {

// The edge on the side of an end beyond it (never 0 there), without a branch.
float EdgeOnSideOf(float limit, float value) {
    return std::copysign(limit, value);
}

// Where the line meets the horizontal edge y = edgeY; the caller has made sure y0 != y1.
float EdgeXAt(const LineEnds& l, float edgeY) {
    return Checked(l.x1 + (l.x0 - l.x1) * (edgeY - l.y1) / (l.y0 - l.y1));
}

// Where the line meets the vertical edge x = edgeX; the caller has made sure x0 != x1.
float EdgeYAt(const LineEnds& l, float edgeX) {
    return Checked(l.y1 + (l.y0 - l.y1) * (edgeX - l.x1) / (l.x0 - l.x1));
}

ClipResult ClipEnd(LineEnds& l, float& xe, float& ye) {
    if (std::fabs(xe) >= clipHalfWidth) {
        // Beyond a side, and also at or beyond the top or bottom: try that edge first.
        if (std::fabs(ye) >= clipHalfHeight) {
            if (l.y0 == l.y1)
                return ClipResult::skipLine;
            const float edgeY = EdgeOnSideOf(clipHalfHeight, ye);
            const float edgeX = EdgeXAt(l, edgeY);
            if (std::fabs(edgeX) <= clipHalfWidth) {
                xe = edgeX;
                ye = edgeY;
                return ClipResult::draw;
            }
        }
        if (l.x0 == l.x1)
            return ClipResult::skipLine;
        const float edgeX = EdgeOnSideOf(clipHalfWidth, xe);
        const float edgeY = EdgeYAt(l, edgeX);
        if (std::fabs(edgeY) > clipHalfHeight)
            return ClipResult::skipLine;
        xe = edgeX;
        ye = edgeY;
        return ClipResult::draw;
    }
    if (std::fabs(ye) > clipHalfHeight) {
        if (l.y0 == l.y1)
            return ClipResult::skipLine;
        const float edgeY = EdgeOnSideOf(clipHalfHeight, ye);
        const float edgeX = EdgeXAt(l, edgeY);
        if (std::fabs(edgeX) > clipHalfWidth)
            return ClipResult::skipLine;
        xe = edgeX;
        ye = edgeY;
    }
    return ClipResult::draw;
}

}  // namespace

ClipResult ClipToWindow(LineEnds& ends) {
    if (ClipEnd(ends, ends.x0, ends.y0) == ClipResult::skipLine)
        return ClipResult::skipLine;
    return ClipEnd(ends, ends.x1, ends.y1);
}

}  // namespace trimensa
