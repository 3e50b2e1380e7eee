#pragma once
// Turning one point, already shifted so that the centre is the origin, about the X, Y or Z axis.

namespace trimensa {

struct Coordinates {
    float x = 0;
    float y = 0;
    float z = 0;
};

// transformMode 1 turns about X, 2 about Y, 3 about Z; s and c are the sine and cosine of the
// signed angle. The coordinate along the axis is unchanged.
Coordinates TurnPoint(Coordinates centred, float transformMode, float s, float c);

}  // namespace trimensa
