/*
 * Puts a turn into the ViewState, where TransformPass, TurnAlong and the pipeline's rerunCheck
 * pick it up.
 */
#include "viewer/Turn.h"

#include <cmath>

namespace trimensa {
namespace {

float ToRadians(float angle, AngleUnit unit) {
    // In double precision with the constant as written, then back to single precision.
    constexpr double halfTurn = 3.1415927;
    if (unit == AngleUnit::degrees)
        return static_cast<float>(static_cast<double>(angle) * halfTurn / 180);
    return angle;
}

}  // namespace

void PrepareTurn(ViewState& view, int code, float angle) {
    // Taken before the conversion and negation below, so lastTurn keeps the angle as passed in.
    view.lastTurn = {code, angle, view.angleInDegrees};
    const float codeValue = static_cast<float>(code);
    angle = ToRadians(angle, view.angleInDegrees);
    if (std::floor(0.5f * codeValue) * 2 != codeValue)
        angle = -angle;
    view.sinAngle = std::sin(angle);
    view.cosAngle = std::cos(angle);
    // Codes 3 and 4 both give 2 (floor of 2.0 and of 2.5); only 3 had its angle negated above.
    view.transformMode = std::floor(0.5f * codeValue + 0.5f);
    view.rerunPending = Rerun::pending;
}

}  // namespace trimensa
