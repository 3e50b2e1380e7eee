/*
 * Turns the options of a model's import, already split into names and values, into a ModelOptions.
 * The two lists of names serve the caller's splitting and also pick out, in ReadModelOptions, the
 * options that belong here; others are passed over without complaint. The caller chooses the name
 * of the size option and must give the same one to both.
 */
#include "app/ModelOptions.h"

#include <algorithm>

#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/TextToNumber.h"

namespace trimensa {
namespace {

// A number for a model option: the whole value one number, within the bounds.
double ModelNumber(const std::string& role, const std::string& option, const std::string& value,
                   double least, double most, const std::string& bounds) {
    // Both bounds are allowed. The range test is written as a negation so that a value that
    // compares false with everything, a NaN, is refused too.
    const NumberFieldResult number = ReadNumberField(value);
    if (value.find_first_not_of(' ') == std::string::npos || number.error != FieldError::none ||
        !(number.value >= least && number.value <= most))
        throw CommandLineMistake(
            Concat({role, ": ", option, " takes ", bounds, ", not ", Quoted(value)}));
    return number.value;
}

// An empty result means "auto", not a mistake; an unknown name throws. The match is exact.
std::optional<UpAxis> UpOption(const std::string& role, const std::string& value) {
    if (value == "auto")
        return std::nullopt;
    for (const UpAxis axis : {UpAxis::x, UpAxis::y, UpAxis::z}) {
        if (value == AxisName(axis))
            return axis;
    }
    throw CommandLineMistake(role + ": --up takes x, y, z or auto, not " + Quoted(value));
}

}  // namespace

// An option handled in ReadModelOptions must also be named here or in ModelFlags, or its loop
// skips it.
std::vector<std::string> ModelValueOptions(const std::string& sizeOption) {
    return {sizeOption, "--flat-angle", "--up"};
}

std::vector<std::string> ModelFlags() {
    return {"--keep-units", "--z-up", "--no-simplify"};
}

ModelOptions ReadModelOptions(const Arguments& split, const std::string& role,
                              const std::string& sizeOption) {
    ModelOptions model;
    ImportSettings& settings = model.settings;
    bool sized = false;
    bool keepUnits = false;
    const std::vector<std::string> values = ModelValueOptions(sizeOption);
    const std::vector<std::string> flags = ModelFlags();
    for (const auto& [option, value] : split.options) {
        if (std::find(values.begin(), values.end(), option) == values.end() &&
            std::find(flags.begin(), flags.end(), option) == flags.end())
            continue;
        // Keeps the first model option given, whichever it is.
        if (!model.first)
            model.first = option;
        if (option == sizeOption) {
            settings.extent =
                ModelNumber(role, option, value, 0.001, 10000, "a size from 0.001 to 10000");
            sized = true;
        } else if (option == "--flat-angle") {
            settings.flatAngleDegrees =
                ModelNumber(role, option, value, 0, 89, "an angle from 0 to 89 degrees");
        } else if (option == "--keep-units") {
            keepUnits = true;
        } else if (option == "--up") {
            settings.up = UpOption(role, value);
        } else if (option == "--z-up") {
            // Shares its setting with --up, so the later of the two holds: "--z-up --up y" gives
            // y.
            settings.up = UpAxis::z;
        } else if (option == "--no-simplify") {
            settings.simplify = false;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (sized && keepUnits)
        throw CommandLineMistake(
            Concat({role, ": ", sizeOption, " and --keep-units do not go together"}));
    // No extent at all is how keeping the units is expressed; this clears any that the settings
    // start with.
    if (keepUnits)
        settings.extent.reset();
    return model;
}

}  // namespace trimensa
