#include "frontends/term/SixelWriter.h"

#include <sixel.h>

#include <array>
#include <cstring>

#include "console/ScreenImage.h"

namespace trimensa {

namespace {

constexpr int paletteSize = PixelPicture::hole + 1;
// Pixels left unset keep what is under them (the second parameter, 1); the pixels are square.
// libsixel writes the rest, from the q on, without the envelope.
constexpr const char* sixelStart = "\x1bP0;1;0";
constexpr const char* sixelEnd = "\x1b\\";

// libsixel's own transparent colour shifts the pixels after it, so the holes are encoded in a
// colour of their own, and its sixels are then emptied: each still moves on one pixel, none is
// set, so that the picture under them is left as it is.
void EmptyHoles(std::string& out, std::size_t from) {
    int colour = -1;
    for (std::size_t i = from; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '#') {
            colour = 0;
            while (i + 1 < out.size() && out[i + 1] >= '0' && out[i + 1] <= '9')
                colour = colour * 10 + (out[++i] - '0');
            while (i + 1 < out.size() &&
                   ((out[i + 1] >= '0' && out[i + 1] <= '9') || out[i + 1] == ';'))
                ++i;  // a definition of the colour, which selects it too
        } else if (c == '"') {
            while (i + 1 < out.size() &&
                   ((out[i + 1] >= '0' && out[i + 1] <= '9') || out[i + 1] == ';'))
                ++i;  // the raster attributes
        } else if (c >= '?' && c <= '~' && colour == PixelPicture::hole) {
            out[i] = '?';
        }
    }
}

}  // namespace

SixelWriter::SixelWriter() {
    if (SIXEL_FAILED(sixel_dither_new(&dither_, paletteSize, nullptr))) {
        dither_ = nullptr;
        return;
    }
    sixel_dither_set_pixelformat(dither_, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(sixel_output_new(&output_, &SixelWriter::Write, this, nullptr))) {
        output_ = nullptr;
        return;
    }
    // The envelope is ours: libsixel's does not say that unset pixels stay clear.
    sixel_output_set_skip_dcs_envelope(output_, 1);
}

SixelWriter::~SixelWriter() {
    if (output_)
        sixel_output_unref(output_);
    if (dither_)
        sixel_dither_unref(dither_);
}

int SixelWriter::Write(char* data, int size, void* writer) {
    static_cast<SixelWriter*>(writer)->out_->append(data, static_cast<std::size_t>(size));
    return size;
}

bool SixelWriter::append(const PixelPicture& picture, std::span<const PictureBand> bands, int top,
                         int left, int background, std::string& out) {
    if (!dither_ || !output_)
        return false;
    if (background != background_) {
        std::array<unsigned char, paletteSize * 3> palette{};
        for (int colour = 0; colour < PixelPicture::hole; ++colour) {
            const Rgb rgb = GraphicsColour(colour, background);
            palette[colour * 3] = rgb.r;
            palette[colour * 3 + 1] = rgb.g;
            palette[colour * 3 + 2] = rgb.b;
        }
        sixel_dither_set_palette(dither_, palette.data());
        background_ = background;
    }
    const CellPixels cell = picture.cell();
    out_ = &out;
    for (const PictureBand& band : bands) {
        const int x = band.firstColumn * cell.width;
        const int y = band.firstRow * cell.height;
        const int width = (band.endColumn - band.firstColumn) * cell.width;
        const int height = (band.endRow - band.firstRow) * cell.height;
        band_.resize(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row)
            std::memcpy(band_.data() + row * width, picture.row(y + row) + x, width);
        out += "\x1b[" + std::to_string(top + band.firstRow + 1) + ";" +
               std::to_string(left + band.firstColumn + 1) + "H";
        out += sixelStart;
        const std::size_t body = out.size();
        if (SIXEL_FAILED(sixel_encode(band_.data(), width, height, 8, dither_, output_))) {
            out_ = nullptr;
            return false;
        }
        EmptyHoles(out, body);
        out += sixelEnd;
    }
    out_ = nullptr;
    return true;
}

}  // namespace trimensa
