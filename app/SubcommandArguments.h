#pragma once
// The arguments of a subcommand parted into its file names and its options.

#include <string>
#include <utility>
#include <vector>

namespace trimensa {

struct Arguments {
    std::vector<std::string> files;  // "-" among them: standard input or output
    std::vector<std::pair<std::string, std::string>> options;  // in order; "" for a flag
};

// Parts arguments[1...]: each of `valueOptions` takes the argument after it, each of `flags`
// none, every other word is a file. An unknown option or one without its value is a
// CommandLineMistake naming `role`.
Arguments Split(const std::vector<std::string>& arguments, const std::string& role,
                const std::vector<std::string>& valueOptions,
                const std::vector<std::string>& flags = {});

}  // namespace trimensa
