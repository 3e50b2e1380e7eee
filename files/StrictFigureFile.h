#pragma once
// The strict form of a figure file, for files named on the command line: the first two values
// are the counts, every value is a number, and there are exactly as many values as the counts
// call for. The Load command's reading takes much more (text as 0, values after the figure); a
// file in the strict form reads the same either way.

#include <optional>
#include <string>
#include <string_view>

#include "program/Figure.h"

namespace trimensa {

// What keeps the bytes from the strict form ("its first value 'v' is not a count of points"),
// or nothing when they are in it.
std::optional<std::string> CheckFigureForm(std::string_view bytes);

// Reads bytes in the strict form into `figure` by the Load command's rules, or says what keeps
// them from being a figure file: what CheckFigureForm finds, or that Load refuses them ("is not
// a figure or is too large": a line's point number beyond 16 bits). This is the one test of
// "is this a figure file" for files from outside (the command line, a file opened in the page).
std::optional<std::string> ReadStrictFigure(std::string_view bytes, Figure& figure);

}  // namespace trimensa
