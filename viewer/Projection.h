#pragma once
// The perspective projection from the eye on the z axis onto the picture plane z = 0.

#include "viewer/Overflow.h"

namespace trimensa {

struct ProjectedPoint {
    float px = 0;
    float py = 0;
};

inline constexpr float nearestToEye = -0.001f;
inline constexpr float atTheEyeFactor = 10000;

// Points farther than the eye are drawn smaller, nearer ones larger; a point at, behind or just
// in front of the eye gets the fixed factor 10000 and is thrown far out along its own (x, y).
// In line: the transform pass projects every point of every redraw.
inline ProjectedPoint ProjectPoint(float x, float y, float z, float eyeZ) {
    const float d = Checked(eyeZ - z);
    // The division is made only when the point lies well in front of the eye.
    const float perspectiveFactor = d > nearestToEye ? atTheEyeFactor : eyeZ / d;
    return {Checked(perspectiveFactor * x), Checked(perspectiveFactor * y)};
}

}  // namespace trimensa
