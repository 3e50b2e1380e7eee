/*
 * Rules for the names of output files: the ending they must have, that they are not the input, and
 * the name the figure gets when the given one is no DOS file name. The path "-" passes through
 * each rule untouched.
 */
#include "app/OutputName.h"

#include <filesystem>

#include "console/AsciiCase.h"
#include "console/DosName.h"
#include "console/ExitError.h"

namespace trimensa {

void CheckOutputEnding(const std::string& role, const std::string& path, const std::string& ending,
                       const std::string& what) {
    if (path == "-")
        return;  // standard output
    const std::string name = AsciiLower(std::filesystem::path(path).filename().string());
    // A name that is nothing but the ending, such as ".fig", is refused as well.
    if (name.size() <= ending.size() || !name.ends_with(AsciiLower(ending)))
        throw CommandLineMistake(role + ": the " + what + " '" + path + "' must end in " + ending);
}

void CheckNotTheInput(const std::string& role, const std::string& input,
                      const std::string& output) {
    if (input == "-" || output == "-")
        return;  // standard input and output are never one file here
    // With an error code, equivalent() gives false instead of throwing when the output does not
    // exist yet.
    std::error_code error;
    if (input == output || std::filesystem::equivalent(input, output, error))
        throw CommandLineMistake(role + ": '" + output + "' is the input; it cannot be the output");
}

std::optional<std::string> LoadableName(const std::string& path) {
    if (path == "-")
        return std::nullopt;  // standard output: whatever takes it names the file
    const std::string name = std::filesystem::path(path).filename().string();
    if (DosFileName(name))
        return std::nullopt;
    // For example, "icosahedron.obj" becomes "ICOSAHED.FIG".
    const std::size_t dot = name.rfind('.');
    std::string stem;
    for (char c : name.substr(0, dot)) {
        if (stem.size() < 8 && IsDosNameCharacter(static_cast<unsigned char>(c)))
            stem += AsciiUpper(c);
    }
    return (stem.empty() ? std::string("FIGURE") : stem) + ".FIG";
}

}  // namespace trimensa
