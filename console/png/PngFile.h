#pragma once
// Screen pictures as PNG files (snapshots, screenshots, rendered figures).

#include <filesystem>
#include <optional>
#include <string>

#include "console/ScreenImage.h"

namespace trimensa {

// The bytes of the picture as a PNG file; none when libpng fails.
std::optional<std::string> PngBytes(const ScreenImage& image);

// Writes the picture as a file, the safe way every file is written; false when it cannot be.
[[nodiscard]] bool WritePng(const ScreenImage& image, const std::filesystem::path& file);

}  // namespace trimensa
