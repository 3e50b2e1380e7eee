#include "pictures/png/PngFile.h"

#include <png.h>

#include <vector>

#include "storage/AtomicFile.h"

namespace trimensa {
namespace {

// Where libpng's output goes. A libpng error longjmps to EncodeRows, so whatever C++ object
// lives on through it is owned by PngBytes, whose frame the jump never crosses.
struct PngSink {
    std::string* bytes;
    bool outOfMemory;
};

void AppendToSink(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    try {
        sink->bytes->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        sink->outOfMemory = true;
    }
    // Outside the handler: no exception object may be alive when libpng jumps away.
    if (sink->outOfMemory)
        png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// The caller reports a failure in its own words; libpng's go nowhere.
void JumpBack(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// Only trivially destructible objects in this frame: setjmp marks it. True when encoded.
bool EncodeRows(png_structp png, png_infop info, const ScreenImage& image, png_bytep row,
                PngSink* sink) {
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, sink, AppendToSink, FlushNothing);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb& p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            row[x * 3] = p.r;
            row[x * 3 + 1] = p.g;
            row[x * 3 + 2] = p.b;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

// The same for a picture of a palette: a byte a pixel, the palette as the file's. `colours` is
// filled by the caller (as many as the palette, at most 256).
bool EncodeIndexedRows(png_structp png, png_infop info, const IndexedImage& image,
                       const png_color* colours, PngSink* sink) {
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, sink, AppendToSink, FlushNothing);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, static_cast<int>(image.palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.indices[static_cast<std::size_t>(y) * image.width]);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<std::string> PngBytes(const ScreenImage& image) {
    std::string bytes;
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    PngSink sink{&bytes, false};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = png && info && EncodeRows(png, info, image, row.data(), &sink);
    png_destroy_write_struct(&png, &info);
    if (!encoded)
        return std::nullopt;
    return bytes;
}

std::optional<ScreenImage> DecodedPng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    const png_color black{0, 0, 0};
    if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    ScreenImage picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return picture;
}

std::optional<std::string> PngBytes(const IndexedImage& image) {
    if (image.palette.empty() || image.palette.size() > 256)
        return std::nullopt;
    std::string bytes;
    std::vector<png_color> colours;
    for (const Rgb& c : image.palette)
        colours.push_back({c.r, c.g, c.b});
    PngSink sink{&bytes, false};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = png && info && EncodeIndexedRows(png, info, image, colours.data(), &sink);
    png_destroy_write_struct(&png, &info);
    if (!encoded)
        return std::nullopt;
    return bytes;
}

bool WritePng(const ScreenImage& image, const std::filesystem::path& file) {
    const std::optional<std::string> bytes = PngBytes(image);
    if (!bytes)
        return false;
    const std::unique_ptr<FileSystem> files = NewHostFileSystem();
    return WriteFileAtomically(*files, file, *bytes) == 0;
}

}  // namespace trimensa
