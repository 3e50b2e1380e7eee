#pragma once
// Reading numbers from text: the lenient reading that takes the leading number of any text, and
// the strict reading of a typed number field.

#include <optional>
#include <string_view>

namespace trimensa {

// Leading blanks skipped, the leading number taken (optional sign, digits, point, exponent with
// E or D), the rest ignored; no number gives 0. A value beyond single precision is held at the
// largest finite value of its sign.
float TextToNumber(std::string_view text);

enum class FieldError { none, notANumber, overflow };

struct NumberFieldResult {
    FieldError error = FieldError::none;
    double value = 0;  // the number as written, before it is narrowed to its kind
};

// A typed number field: blanks around the number allowed, nothing else; empty gives 0.
NumberFieldResult ReadNumberField(std::string_view field);

}  // namespace trimensa
