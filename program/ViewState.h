#pragma once
// Everything the viewer's steps and commands share: scale, eye, background, angle unit, the
// pending turn, the re-run flag, and the bounds and centre of the figure. All single precision.

#include <array>
#include <string_view>

namespace trimensa {

// The unit a typed angle is in. The values are those the flag has always held.
enum class AngleUnit : int { degrees = 1, radians = 2 };

// Whether the turned figure is still to be measured and drawn once more: none before the first
// turn, pending after a turn, done once the re-run has begun. Only pending asks for a re-run.
enum class Rerun : int { none = 0, pending = 1, done = -1 };

// The last turn asked for, as it was typed: the direction code (1-6: U, D, L, R, C, CC; 0: none
// yet), the angle and its unit. Only told to the person, never used to draw.
struct LastTurn {
    int code = 0;
    float angle = 0;
    AngleUnit unit = AngleUnit::degrees;
};

struct ViewState {
    float scaleFactor = 3;
    float eyeZ = -100;
    float backgroundColour = 0;
    AngleUnit angleInDegrees = AngleUnit::degrees;
    std::string_view angleUnitLabel = "DEGREES";
    float transformMode = 0;  // 1-3: turn about X, Y or Z; 4: leave the points as they are
    float sinAngle = 0;
    float cosAngle = 0;
    Rerun rerunPending = Rerun::none;
    LastTurn lastTurn;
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
