#pragma once
// Screen pictures as PNG files (snapshots, screenshots, rendered figures, animations' frames).

#include <filesystem>
#include <optional>
#include <string>

#include "console/ScreenImage.h"
#include "pictures/IndexedImage.h"

namespace trimensa {

// The bytes of the picture as a PNG file; none when libpng fails.
std::optional<std::string> PngBytes(const ScreenImage& image);
// The same for a picture of a palette, kept as a palette PNG.
std::optional<std::string> PngBytes(const IndexedImage& image);

// Writes the picture as a file, the safe way every file is written; false when it cannot be.
[[nodiscard]] bool WritePng(const ScreenImage& image, const std::filesystem::path& file);

}  // namespace trimensa
