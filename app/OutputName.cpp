#include "app/OutputName.h"

#include <cctype>
#include <filesystem>

#include "app/CommandLine.h"
#include "console/DosName.h"

namespace trimensa {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void CheckOutputEnding(const std::string& role, const std::string& path, const std::string& ending,
                       const std::string& what) {
    const std::string name = Lower(std::filesystem::path(path).filename().string());
    if (name.size() <= ending.size() || !name.ends_with(Lower(ending)))
        throw CommandLineError{role + ": the " + what + " '" + path + "' must end in " + ending};
}

void CheckNotTheInput(const std::string& role, const std::string& input,
                      const std::string& output) {
    std::error_code error;
    if (input == output || std::filesystem::equivalent(input, output, error))
        throw CommandLineError{role + ": '" + output + "' is the input; it cannot be the output"};
}

std::optional<std::string> LoadableName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (DosFileName(name))
        return std::nullopt;
    const std::size_t dot = name.rfind('.');
    std::string stem;
    for (char c : name.substr(0, dot)) {
        if (stem.size() < 8 && IsDosNameCharacter(static_cast<unsigned char>(c)))
            stem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return (stem.empty() ? std::string("FIGURE") : stem) + ".FIG";
}

}  // namespace trimensa
