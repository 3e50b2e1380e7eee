#include "viewer/Clipping.h"

#include <cmath>

#include "text/Failure.h"
#include "viewer/WideVectors.h"

namespace trimensa {
namespace {

// The edge on the side of an end beyond it (never 0 there), without a branch.
float EdgeOnSideOf(float limit, float value) {
    return std::copysign(limit, value);
}

// Where the line meets the horizontal edge y = edgeY; the caller has made sure y0 != y1.
float EdgeXAt(const LineEnds& l, float edgeY) {
    return l.x1 + (l.x0 - l.x1) * (edgeY - l.y1) / (l.y0 - l.y1);
}

// Where the line meets the vertical edge x = edgeX; the caller has made sure x0 != x1.
float EdgeYAt(const LineEnds& l, float edgeX) {
    return l.y1 + (l.y0 - l.y1) * (edgeX - l.x1) / (l.x0 - l.x1);
}

// A crossing that is not finite is the overflow failure, found where it is worked out.
enum class EndClipped { draw, skipLine, overflow };

EndClipped ClipEnd(LineEnds& l, float& xe, float& ye) {
    if (std::fabs(xe) >= clipHalfWidth) {
        // Beyond a side, and also at or beyond the top or bottom: try that edge first.
        if (std::fabs(ye) >= clipHalfHeight) {
            if (l.y0 == l.y1)
                return EndClipped::skipLine;
            const float edgeY = EdgeOnSideOf(clipHalfHeight, ye);
            const float edgeX = EdgeXAt(l, edgeY);
            if (!std::isfinite(edgeX))
                return EndClipped::overflow;
            if (std::fabs(edgeX) <= clipHalfWidth) {
                xe = edgeX;
                ye = edgeY;
                return EndClipped::draw;
            }
        }
        if (l.x0 == l.x1)
            return EndClipped::skipLine;
        const float edgeX = EdgeOnSideOf(clipHalfWidth, xe);
        const float edgeY = EdgeYAt(l, edgeX);
        if (!std::isfinite(edgeY))
            return EndClipped::overflow;
        if (std::fabs(edgeY) > clipHalfHeight)
            return EndClipped::skipLine;
        xe = edgeX;
        ye = edgeY;
        return EndClipped::draw;
    }
    if (std::fabs(ye) > clipHalfHeight) {
        if (l.y0 == l.y1)
            return EndClipped::skipLine;
        const float edgeY = EdgeOnSideOf(clipHalfHeight, ye);
        const float edgeX = EdgeXAt(l, edgeY);
        if (!std::isfinite(edgeX))
            return EndClipped::overflow;
        if (std::fabs(edgeX) > clipHalfWidth)
            return EndClipped::skipLine;
        xe = edgeX;
        ye = edgeY;
    }
    return EndClipped::draw;
}

}  // namespace

std::optional<ClipResult> ClipToWindowUnlessOverflow(LineEnds& ends) {
    EndClipped end = ClipEnd(ends, ends.x0, ends.y0);
    if (end == EndClipped::draw)
        end = ClipEnd(ends, ends.x1, ends.y1);
    switch (end) {
        case EndClipped::draw:
            return ClipResult::draw;
        case EndClipped::skipLine:
            return ClipResult::skipLine;
        case EndClipped::overflow:
            break;
    }
    return std::nullopt;
}

namespace {

// ClipEnd for the end (xe, ye) of the line, without a branch: both edges' crossings are worked
// out, then the one ClipEnd would take is chosen (a division by zero in a crossing that is not
// taken does no harm: nothing traps).
struct EndChosen {
    float x;
    float y;
    Clipped result;
};

inline EndChosen ChooseEnd(float x0, float y0, float x1, float y1, float xe, float ye) {
    // Every test a value of its own, joined by & and | rather than ?: or && (which GCC leaves as
    // branches, and the loop unvectorised).
    const float sideDistance = std::fabs(xe);
    const float levelDistance = std::fabs(ye);
    const bool beyondSide = sideDistance >= clipHalfWidth;
    const bool atOrBeyondLevel = levelDistance >= clipHalfHeight;
    const bool beyondLevel = levelDistance > clipHalfHeight;
    const bool tryTopOrBottom = (beyondSide & atOrBeyondLevel) | (!beyondSide & beyondLevel);
    const float edgeY = EdgeOnSideOf(clipHalfHeight, ye);
    const float edgeX = EdgeOnSideOf(clipHalfWidth, xe);
    const LineEnds l{x0, y0, x1, y1};
    const float xAtEdgeY = EdgeXAt(l, edgeY);
    const float yAtEdgeX = EdgeYAt(l, edgeX);
    const bool level = y0 == y1;
    const bool upright = x0 == x1;
    // The top or bottom edge, where it is tried.
    const bool t = tryTopOrBottom & !level;
    const bool tFinite = std::isfinite(xAtEdgeY);
    const bool tWithin = std::fabs(xAtEdgeY) <= clipHalfWidth;
    const bool tOverflow = t & !tFinite;
    const bool tMeets = t & tFinite & tWithin;
    const bool tMisses = t & tFinite & !tWithin;
    // The side edge: beyond a side, when the top or bottom was not tried or missed.
    const bool s = beyondSide & (!tryTopOrBottom | tMisses) & !upright;
    const bool sFinite = std::isfinite(yAtEdgeX);
    const bool sBeyond = std::fabs(yAtEdgeX) > clipHalfHeight;
    const bool sOverflow = s & !sFinite;
    const bool sMeets = s & sFinite & !sBeyond;
    const bool overflow = tOverflow | sOverflow;
    const bool drawn = tMeets | sMeets | (!beyondSide & !tryTopOrBottom);
    // At most one of the two edges is met.
    EndChosen chosen{sMeets ? edgeX : xe, sMeets ? yAtEdgeX : ye, Clipped::skipLine};
    chosen.x = tMeets ? xAtEdgeY : chosen.x;
    chosen.y = tMeets ? edgeY : chosen.y;
    chosen.result = overflow ? Clipped::overflow : (drawn ? Clipped::draw : Clipped::skipLine);
    return chosen;
}

}  // namespace

// End 0 of every line, then end 1 of every line still drawn: two loops, each small enough for
// GCC to vectorise.
TRIMENSA_WIDE_VECTORS void ClipAllToWindow(const ClipBatch& lines) {
    float* x0 = lines.x0.data();
    float* y0 = lines.y0.data();
    float* x1 = lines.x1.data();
    float* y1 = lines.y1.data();
    Clipped* result = lines.result.data();
    const std::size_t count = lines.result.size();
    for (std::size_t i = 0; i < count; ++i) {
        const bool finiteX0 = std::isfinite(x0[i]);
        const bool finiteY0 = std::isfinite(y0[i]);
        const bool finiteX1 = std::isfinite(x1[i]);
        const bool finiteY1 = std::isfinite(y1[i]);
        const bool finite = finiteX0 & finiteY0 & finiteX1 & finiteY1;
        const EndChosen end0 = ChooseEnd(x0[i], y0[i], x1[i], y1[i], x0[i], y0[i]);
        result[i] = finite ? end0.result : Clipped::overflow;
        x0[i] = end0.x;
        y0[i] = end0.y;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const EndChosen end1 = ChooseEnd(x0[i], y0[i], x1[i], y1[i], x1[i], y1[i]);
        result[i] = result[i] != Clipped::draw ? result[i] : end1.result;
        x1[i] = end1.x;
        y1[i] = end1.y;
    }
}

ClipResult ClipToWindow(LineEnds& ends) {
    if (const std::optional<ClipResult> result = ClipToWindowUnlessOverflow(ends))
        return *result;
    throw ConsoleFailure(failure::overflow);
}

}  // namespace trimensa
