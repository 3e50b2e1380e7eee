#pragma once
// F12: the screen as a PNG file in the current folder, under the first free numbered name.

#include <filesystem>
#include <optional>

namespace trimensa {

class Console;

// The file's name, or nothing when it could not be written.
std::optional<std::filesystem::path> SaveScreenshot(const Console& console,
                                                    const std::filesystem::path& folder);

}  // namespace trimensa
