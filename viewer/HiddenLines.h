#pragma once
// The parts of lines that faces hide, as a person at the view's eye sees them: the eye on the z
// axis at eyeZ looking towards +z, the picture its perspective projection (ProjectPoint). Each
// test is made in space against the planes through the eye and a triangle's edges, and the
// triangle's own plane, so that it holds for the perspective exactly, with no sampling.

#include <array>
#include <vector>

namespace trimensa {

using SpacePoint = std::array<float, 3>;

struct SpaceSegment {
    SpacePoint from;
    SpacePoint to;
};

// The part of segment `segment` from `begin` to `end` (0 at its `from`, 1 at its `to`).
struct SegmentPart {
    int segment = 0;
    float begin = 0;
    float end = 1;
};

// The parts of the segments that no triangle hides, in the segments' order, each part once.
// A segment on a triangle's surface (its edge, or a line drawn on it) is not hidden by it: a
// point is hidden only when it lies behind a triangle's plane by more than a millionth of the
// scene's size; a part shorter than a ten-thousandth of it is left out (where a hidden line
// comes out from under a face). Triangles are corners' numbers in `corners` (from 0); one that
// the eye sees edge on hides nothing. `orthographic`: the eye far off along -z, every ray from
// it parallel to +z (the picture a point's x and y), so that eyeZ counts for nothing.
std::vector<SegmentPart> VisibleParts(const std::vector<SpaceSegment>& segments,
                                      const std::vector<SpacePoint>& corners,
                                      const std::vector<std::array<int, 3>>& triangles, float eyeZ,
                                      bool orthographic = false);

}  // namespace trimensa
