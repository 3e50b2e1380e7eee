#pragma once
// The lines that a measure of a figure shows, the same wherever it is asked (`trimensa measure`
// on the command line, the page's Measure): the numbers in the form of the listings, in the
// figure's units or in millimetres.

#include <string>
#include <vector>

#include "program/Figure.h"

namespace trimensa {

// How a figure's units become a length: millimetres (or units) to one unit of the figure.
struct FigureScale {
    double perUnit = 1;
    bool millimetres = false;
    std::string unit() const { return millimetres ? "mm" : "units"; }
};

// What is measured: two point numbers (the distance), three (the angle at the middle one), one
// line number, or the whole figure; the numbers as they were typed.
struct MeasureAsked {
    enum class Kind { points, line, all };
    Kind kind = Kind::points;
    std::vector<std::string> numbers;
};

// The lines, each ending in a line end. A number that names no point or line of the figure, two
// or three point numbers not given, or an angle at a point where another is, is an ExitError of
// one line beginning "measure: ".
std::string MeasureLines(const Figure& figure, const MeasureAsked& asked, const FigureScale& scale);

}  // namespace trimensa
