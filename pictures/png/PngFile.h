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

// The picture of a PNG file's bytes (an animated PNG's first frame), as RGB over black where it
// is transparent; none when the bytes are no PNG that libpng reads.
std::optional<ScreenImage> DecodedPng(const std::string& bytes);

// Writes the picture as a file, the safe way every file is written; false when it cannot be.
[[nodiscard]] bool WritePng(const ScreenImage& image, const std::filesystem::path& file);

}  // namespace trimensa
