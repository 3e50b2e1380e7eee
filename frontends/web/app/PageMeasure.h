#pragma once
// The page's Measure: what is typed in its field measured on the figure in memory, in the lines
// that `trimensa measure` prints for the same figure and the same numbers.

#include <string>
#include <string_view>

#include "program/Program.h"

namespace trimensa {

// `typed` is two point numbers (a distance), three (the angle at the middle one), "line N" (a
// line's length) or "all" (the survey), the words parted by blanks or commas; a leading "--" on
// line and all is taken too, as on the command line. The answer is "lines" and a line end before
// the measure's lines, or "refused" and a blank before the one line that says why not.
std::string PageMeasure(const Program& program, std::string_view typed);

}  // namespace trimensa
