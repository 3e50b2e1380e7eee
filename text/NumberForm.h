#pragma once
// The number form in which every number is shown and filed: a sign character (blank or "-"),
// up to 7 significant digits, plain decimal while that stays within 7 digits before and 7 places
// after the point, else d.ddddddE+nn. Printing adds one blank after it.

#include <string>

namespace trimensa {

// The text form: sign and digits, without the trailing blank ("-5.5", " .5", " 1E+10").
std::string NumberText(float value);

// The number form as printed: the text form followed by one blank.
std::string NumberForm(float value);

}  // namespace trimensa
