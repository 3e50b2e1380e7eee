#include "frontends/sdl/Screenshot.h"

#include <cstdio>

#include "console/ScreenImage.h"
#include "console/png/PngFile.h"

namespace trimensa {

std::optional<std::filesystem::path> SaveScreenshot(const Console& console,
                                                    const std::filesystem::path& folder) {
    constexpr int mostShots = 9999;
    for (int number = 1; number <= mostShots; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "trimensa-%04d.png", number);
        const std::filesystem::path file = folder / name;
        std::error_code error;
        if (std::filesystem::exists(file, error))
            continue;
        if (error)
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
