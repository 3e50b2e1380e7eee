#include "viewer/Rotation.h"

#include "viewer/Overflow.h"

namespace trimensa {

Coordinates TurnPoint(Coordinates centred, float transformMode, float s, float c) {
    const float x = centred.x;
    const float y = centred.y;
    const float z = centred.z;
    // Both new coordinates come from the centred values before either is stored.
    if (transformMode == 1)
        return {x, Checked(s * z + c * y), Checked(c * z - s * y)};
    if (transformMode == 2)
        return {Checked(c * x - s * z), y, Checked(s * x + c * z)};
    if (transformMode == 3)
        return {Checked(c * x - s * y), Checked(s * x + c * y), z};
    return centred;
}

}  // namespace trimensa
