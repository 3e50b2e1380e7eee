#include "viewer/Projection.h"

#include "viewer/Overflow.h"

namespace trimensa {

ProjectedPoint ProjectPoint(float x, float y, float z, float eyeZ) {
    constexpr float nearestToEye = -0.001f;
    constexpr float atTheEyeFactor = 10000;
    const float d = Checked(eyeZ - z);
    // The division is made only when the point lies well in front of the eye.
    const float perspectiveFactor = d > nearestToEye ? atTheEyeFactor : eyeZ / d;
    return {Checked(perspectiveFactor * x), Checked(perspectiveFactor * y)};
}

}  // namespace trimensa
