/*
 * Encodes a screen picture as an 8-bit RGB PNG through libpng, one row at a time, straight into
 * the named file.
 */
#include "console/png/PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace trimensa {

bool WritePng(const ScreenImage& image, const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back here: setjmp then returns non-zero, the block is
    // skipped and written stays false.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Rgb& p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
                row[x * 3] = p.r;
                row[x * 3 + 1] = p.g;
                row[x * 3 + 2] = p.b;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even after a failed encoding. It also flushes
    // buffered bytes, so a full disk may show only here.
    return std::fclose(out) == 0 && written;
}

}  // namespace trimensa
