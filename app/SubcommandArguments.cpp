/*
 * Sorts a subcommand's words in one pass, keeping files and options each in the order given and
 * stopping at the first mistake.
 */
#include "app/SubcommandArguments.h"

#include <algorithm>

#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {

Arguments Split(const std::vector<std::string>& arguments, const std::string& role,
                const std::vector<std::string>& valueOptions,
                const std::vector<std::string>& flags) {
    Arguments split;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty word counts as a file too, and the size test keeps argument[0] off it.
        if (argument.size() < 2 || argument[0] != '-') {
            split.files.push_back(argument);
            continue;
        }
        if (std::find(flags.begin(), flags.end(), argument) != flags.end()) {
            split.options.emplace_back(argument, "");
            continue;
        }
        if (std::find(valueOptions.begin(), valueOptions.end(), argument) == valueOptions.end())
            throw CommandLineMistake(role + ": unknown option " + Quoted(argument));
        if (i + 1 >= arguments.size())
            throw CommandLineMistake(role + ": " + argument + " needs a value");
        // Taken even when it starts with a dash: "--size" "-5" gives the pair ("--size", "-5"),
        // and the increment keeps "-5" from being parsed again.
        split.options.emplace_back(argument, arguments[++i]);
    }
    return split;
}

}  // namespace trimensa
