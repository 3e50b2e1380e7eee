#pragma once
// The options that say how a model becomes a figure, taken alike by import and by render (which
// imports a model in memory as import does): one parser, the same words, bounds and mistakes.

#include <optional>
#include <string>
#include <vector>

#include "app/SubcommandArguments.h"
#include "models/ImportModel.h"

namespace trimensa {

// The model options that take a value, for Split: --up, --flat-angle and the fit size, named
// `sizeOption` (import's --size; render's --model-size, as render's --size is the picture's).
std::vector<std::string> ModelValueOptions(const std::string& sizeOption);

// The model options that take none, for Split: --keep-units, --z-up, --no-simplify.
std::vector<std::string> ModelFlags();

struct ModelOptions {
    ImportSettings settings;
    std::optional<std::string> first;  // the first model option typed, nothing when none was
};

// The import settings that the model options among `split`'s say, from the defaults; the other
// options are passed over. A value out of its bounds, or the size with --keep-units, is a
// CommandLineMistake naming `role`.
ModelOptions ReadModelOptions(const Arguments& split, const std::string& role,
                              const std::string& sizeOption);

}  // namespace trimensa
