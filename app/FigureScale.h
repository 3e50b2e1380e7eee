#pragma once
// How a figure's units become a length for measure and for a printed model: the figure's own
// units; or millimetres, one a unit (--true-scale), or the figure scaled so that its largest
// extent is S millimetres (--units mm --size S, the size import fits a model to).

#include <string>
#include <vector>

#include "app/SubcommandArguments.h"
#include "program/Figure.h"

namespace trimensa {

// The options FigureScaleOf reads, for Split: --units and --size take a value, --true-scale none.
std::vector<std::string> FigureScaleValueOptions();
std::vector<std::string> FigureScaleFlags();

struct FigureScale {
    double perUnit = 1;  // millimetres (or units) to one unit of the figure
    bool millimetres = false;
    std::string unit() const { return millimetres ? "mm" : "units"; }
};

// The scale that the options among `split`'s say for the figure; a mistake in them (another
// unit, --units mm without a size, --size with --true-scale, a figure of no extent to size) is
// an ExitError naming `role`.
FigureScale FigureScaleOf(const Arguments& split, const std::string& role, const Figure& figure);

}  // namespace trimensa
