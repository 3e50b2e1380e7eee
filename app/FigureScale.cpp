/*
 * Turns --units, --size and --true-scale into the factor from figure units to millimetres. Two
 * functions list the options with and without a value; FigureScaleOf walks the split options, then
 * checks their combinations after the loop, so their order does not matter.
 */
#include "app/FigureScale.h"

#include "figure/FigureMeasure.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/TextToNumber.h"

namespace trimensa {

std::vector<std::string> FigureScaleValueOptions() {
    return {"--units", "--size"};
}

std::vector<std::string> FigureScaleFlags() {
    return {"--true-scale"};
}

FigureScale FigureScaleOf(const Arguments& split, const std::string& role, const Figure& figure) {
    bool trueScale = false;
    bool millimetres = false;
    std::optional<double> size;
    for (const auto& [option, value] : split.options) {
        if (option == "--true-scale") {
            trueScale = true;
        } else if (option == "--units") {
            if (value != "mm")
                throw CommandLineMistake(role + ": --units takes mm, not " + Quoted(value));
            millimetres = true;
        } else if (option == "--size") {
            // A blank value is refused explicitly. The negated comparisons also refuse a NaN,
            // which fails both of them.
            const NumberFieldResult number = ReadNumberField(value);
            if (value.find_first_not_of(' ') == std::string::npos ||
                number.error != FieldError::none || !(number.value >= 0.001) ||
                !(number.value <= 100000))
                throw CommandLineMistake(
                    Concat({role, ": --size takes millimetres from 0.001 to 100000, not ",
                            Quoted(value)}));
            size = number.value;
        }
    }
    FigureScale scale;
    if (trueScale && size)
        throw CommandLineMistake(role + ": --true-scale and --size do not go together");
    if (millimetres && !trueScale && !size)
        throw CommandLineMistake(role +
                                 ": --units mm needs the figure's size (--size S, millimetres "
                                 "across) or --true-scale (a unit a millimetre)");
    if (size) {
        const double extent = FigureExtent(figure);
        // Refuses a figure without extent before the division: --size 60 over an extent of 40
        // gives 1.5 a unit.
        if (!(extent > 0))
            throw ExitError{role + ": the figure has no extent to give a size"};
        scale.perUnit = *size / extent;
    }
    // --size or --true-scale alone implies millimetres; --true-scale leaves perUnit as
    // constructed.
    scale.millimetres = trueScale || size || millimetres;
    return scale;
}

}  // namespace trimensa
