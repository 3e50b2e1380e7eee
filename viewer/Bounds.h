#pragma once
// The bounds and centre of the figure: the sentinels, the widening over each point, and the
// midpoint of the bounds that turns go about.

#include "program/ViewState.h"

namespace trimensa {

// resetBounds: maxima to -999, minima to 999.
void ResetBounds(ViewState& view);

// One point of measureBounds: six strict tests, each on its own.
void WidenBounds(ViewState& view, float x, float y, float z);

// centreFigure: the midpoint of the bounds on each axis; the next transformPass turns nothing.
void CentreFigure(ViewState& view);

}  // namespace trimensa
