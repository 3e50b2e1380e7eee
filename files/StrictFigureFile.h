#pragma once
// The strict form of a figure file, for files named on the command line: the first two values
// are the counts, every value is a number, and there are exactly as many values as the counts
// call for. The Load command's reading takes much more (text as 0, values after the figure); a
// file in the strict form reads the same either way.

#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

// What keeps the bytes from the strict form ("its first value 'v' is not a count of points"),
// or nothing when they are in it.
std::optional<std::string> CheckFigureForm(std::string_view bytes);

}  // namespace trimensa
