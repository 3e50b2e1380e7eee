#pragma once
// The 16-bit whole numbers the program keeps (point numbers of lines, typed whole-number fields,
// the view's background colour): a value rounds to the nearest whole number, halves away from
// zero, and must then lie in -32768..32767.

#include <cstdint>
#include <optional>

namespace trimensa {

// Rounds to the nearest whole number, halves away from zero.
double RoundHalfAway(double value);

// The 16-bit whole number a value rounds to; nothing outside the range, for infinities and NaN.
std::optional<std::int16_t> Whole16(double value);

// As Whole16, failing with 6 (Overflow) where there is no such number.
std::int16_t ToWhole16(double value);

}  // namespace trimensa
