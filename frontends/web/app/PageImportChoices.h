#pragma once
// The open dialog's model choices, the command line's import options under the same names: the
// up axis ("up=auto", "up=x", "up=y", "up=z"), the size across ("size=N", 0.001 to 10000) or the
// model's own units ("keep-units"). The page sends them with the file's name, after a line end.

#include <string>
#include <string_view>

#include "models/ImportModel.h"

namespace trimensa {

struct PageUploadName {
    std::string name;     // the file's own name
    std::string choices;  // the words after the line end, if any
};

PageUploadName SplitUploadName(std::string_view sent);

// The settings of those words, the rest as import's defaults. Words the dialog does not make
// are an ExitError whose message is the line for the page.
ImportSettings PageImportSettings(std::string_view name, std::string_view choices);

}  // namespace trimensa
