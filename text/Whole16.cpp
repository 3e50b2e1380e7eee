#include "text/Whole16.h"

#include <cmath>

#include "text/Failure.h"

namespace trimensa {

double RoundHalfAway(double value) {
    return std::round(value);
}

std::optional<std::int16_t> Whole16(double value) {
    const double whole = RoundHalfAway(value);
    // Written so that a NaN, which compares false with everything, is refused too.
    if (!(whole >= -32768 && whole <= 32767))
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

std::int16_t ToWhole16(double value) {
    const std::optional<std::int16_t> whole = Whole16(value);
    if (!whole)
        throw ConsoleFailure(failure::overflow);
    return *whole;
}

}  // namespace trimensa
