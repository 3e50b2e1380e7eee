#pragma once
// The pending turn of the rotate command: from a direction code and a typed angle to the
// transformMode, sine and cosine that transformPass applies, and the re-run after it.

#include "program/ViewState.h"

namespace trimensa {

// code 1-6 (U, D, L, R, C, CC): an odd code negates the angle, (code + 1) / 2 is the axis.
// The angle is in the view's unit; degrees are turned into radians first.
void PrepareTurn(ViewState& view, int code, float angle);

}  // namespace trimensa
