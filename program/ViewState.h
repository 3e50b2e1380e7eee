#pragma once
// Everything the viewer's steps and commands share: scale, eye, background, angle unit, the
// pending turn, the re-run flag, and the bounds and centre of the figure. All single precision.

#include <array>
#include <string_view>

namespace trimensa {

struct ViewState {
    float scaleFactor = 3;
    float eyeZ = -100;
    float backgroundColour = 0;
    float angleInDegrees = 1;  // 1: degrees, 2: radians
    std::string_view angleUnitLabel = "DEGREES";
    float transformMode = 0;  // 1-3: turn about X, Y or Z; 4: leave the points as they are
    float sinAngle = 0;
    float cosAngle = 0;
    float rerunPending = 0;  // 1: draw once more after the bounds of the turned figure
    float minX = 0, minY = 0, minZ = 0;
    float maxX = 0, maxY = 0, maxZ = 0;
    float centreX = 0, centreY = 0, centreZ = 0;
};

// The projected position of every point number 0..500; entry 0 is never written.
struct ProjectedTable {
    std::array<float, 501> px{};
    std::array<float, 501> py{};
};

}  // namespace trimensa
