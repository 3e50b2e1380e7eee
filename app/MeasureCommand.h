#pragma once
// trimensa measure: exact measures of a figure by its point and line numbers, printed on
// standard output in the number form of the listings.

#include <string>
#include <vector>

namespace trimensa {

// measure FIGURE.FIG P Q (a distance), P Q R (the angle at Q), --line N (a line's length) or
// --all (the survey of the whole), in the figure's units or in millimetres. A number that names
// no point or line of the figure is an ExitError of one line; a mistake in the arguments a
// CommandLineMistake.
void MeasureCommand(const std::vector<std::string>& arguments);

}  // namespace trimensa
