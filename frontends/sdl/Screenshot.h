#pragma once
// F12: the screen as a PNG file in the given folder (the current one), under the first free
// numbered name, trimensa-0001.png and on.

#include <filesystem>
#include <optional>

namespace trimensa {

class Console;

// The file's path (the folder's, with the name), or nothing when it could not be written.
std::optional<std::filesystem::path> SaveScreenshot(const Console& console,
                                                    const std::filesystem::path& folder);

}  // namespace trimensa
