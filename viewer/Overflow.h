#pragma once
// Single-precision results that leave the finite range are failure 6, so no infinity or NaN
// ever reaches the figure, the projected table or the rounding to pixels.

#include <cmath>

#include "text/Failure.h"

namespace trimensa {

inline float Checked(float value) {
    if (!std::isfinite(value))
        throw ConsoleFailure(failure::overflow);
    return value;
}

}  // namespace trimensa
