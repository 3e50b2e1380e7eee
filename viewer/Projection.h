#pragma once
// The perspective projection from the eye on the z axis onto the picture plane z = 0.

namespace trimensa {

struct ProjectedPoint {
    float px = 0;
    float py = 0;
};

// Points farther than the eye are drawn smaller, nearer ones larger; a point at, behind or just
// in front of the eye gets the fixed factor 10000 and is thrown far out along its own (x, y).
ProjectedPoint ProjectPoint(float x, float y, float z, float eyeZ);

}  // namespace trimensa
