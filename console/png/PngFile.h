#pragma once
// Writes a screen picture as a PNG file (snapshots, screenshots).

#include <filesystem>

#include "console/ScreenImage.h"

namespace trimensa {

// False when the file cannot be written.
bool WritePng(const ScreenImage& image, const std::filesystem::path& file);

}  // namespace trimensa
