/*
 * Draws the console's screen into an image and writes it as a PNG under the lowest number still
 * free, so with 0001 and 0003 present the next is 0002.
 */
#include "frontends/sdl/Screenshot.h"

#include <cstdio>

#include "console/ScreenImage.h"
#include "pictures/png/PngFile.h"

namespace trimensa {

std::optional<std::filesystem::path> SaveScreenshot(const Console& console,
                                                    const std::filesystem::path& folder) {
    constexpr int mostShots = 9999;
    for (int number = 1; number <= mostShots; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "trimensa-%04d.png", number);
        const std::filesystem::path file = folder / name;
        // Whatever stands there, a dangling link included, is not ours to replace.
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(file, error)))
            continue;
        // A free name may itself be reported as an error, so that one is let through; any other
        // ends the search.
        if (error && error != std::errc::no_such_file_or_directory)
            return std::nullopt;
        ScreenImage image;
        DrawScreen(console, image);
        if (!WritePng(image, file))
            return std::nullopt;
        return file;
    }
    return std::nullopt;
}

}  // namespace trimensa
