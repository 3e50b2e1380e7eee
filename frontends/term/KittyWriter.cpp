#include "frontends/term/KittyWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "console/GraphicsScreen.h"
#include "console/ScreenImage.h"

namespace trimensa {
namespace {

constexpr int screenWidth = GraphicsScreen::width;
constexpr int screenHeight = GraphicsScreen::height;
// The protocol's largest piece of base64 in one escape sequence.
constexpr std::size_t chunkSize = 4096;
// Fast compression: the pictures are lines on a plain ground, which the fastest level already
// packs to a few kilobytes.
constexpr int compressionLevel = 1;

}  // namespace

void AppendBase64(const unsigned char* bytes, std::size_t size, std::string& out) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned value = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += digits[value >> 18];
        out += digits[(value >> 12) & 63];
        out += digits[(value >> 6) & 63];
        out += digits[value & 63];
    }
    if (i < size) {
        const unsigned value = bytes[i] << 16 | (i + 1 < size ? bytes[i + 1] << 8 : 0);
        out += digits[value >> 18];
        out += digits[(value >> 12) & 63];
        out += i + 1 < size ? digits[(value >> 6) & 63] : '=';
        out += '=';
    }
}

struct KittyWriter::Deflater {
    z_stream stream{};
    bool ready = false;

    Deflater() { ready = deflateInit(&stream, compressionLevel) == Z_OK; }
    ~Deflater() {
        if (ready)
            deflateEnd(&stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The bytes compressed into `out` (at least compressBound of them); nothing on a failure.
    std::size_t compress(const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
        if (!ready || deflateReset(&stream) != Z_OK)
            return 0;
        stream.next_in = const_cast<Bytef*>(in.data());
        stream.avail_in = static_cast<uInt>(in.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
            return 0;
        return out.size() - stream.avail_out;
    }
};

KittyWriter::KittyWriter() : deflater_(std::make_unique<Deflater>()) {}

KittyWriter::~KittyWriter() = default;

void KittyWriter::draw(const ScreenPixels& pixels, const PictureText& text, int background,
                       const PixelLayout& layout) {
    const PictureSize cells = layout.cells;
    const int across = (screenWidth + cells.columns - 1) / cells.columns;  // pixels a cell
    const int down = (screenHeight + cells.rows - 1) / cells.rows;
    width_ = cells.columns * across;
    height_ = cells.rows * down;
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    std::array<std::array<unsigned char, 4>, 4> colours;
    for (int colour = 0; colour < 4; ++colour) {
        const Rgb rgb = GraphicsColour(colour, background);
        colours[colour] = {rgb.r, rgb.g, rgb.b, 255};
    }
    sourceColumn_.resize(width_);
    for (int x = 0; x < width_; ++x)
        sourceColumn_[x] = x * screenWidth / width_;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    int drawnSource = -1;
    for (int y = 0; y < height_; ++y) {
        unsigned char* out = rgba_.data() + y * rowBytes;
        const int source = y * screenHeight / height_;
        if (source == drawnSource) {
            std::memcpy(out, out - rowBytes, rowBytes);
            continue;
        }
        drawnSource = source;
        const std::uint8_t* in = pixels.data() + source * screenWidth;
        for (int x = 0; x < width_; ++x)
            std::memcpy(out + x * 4, colours[in[sourceColumn_[x]] & 3].data(), 4);
    }
    for (const PictureText::ClearCells& cells : text.clearCells()) {
        const int left = cells.column * across * 4;
        const int right = cells.end * across * 4;
        for (int y = cells.row * down; y < (cells.row + 1) * down; ++y) {
            unsigned char* row = rgba_.data() + static_cast<std::size_t>(y) * width_ * 4;
            std::fill(row + left, row + right, 0);  // clear: the character shows
        }
    }
}

bool KittyWriter::append(const ScreenPixels& pixels, const PictureText& text, int background,
                         const PixelLayout& layout, std::string& out) {
    draw(pixels, text, background, layout);
    if (shown_ && layout == shownLayout_ && rgba_ == shownRgba_)
        return false;
    compressed_.resize(compressBound(rgba_.size()));
    const std::size_t length = deflater_->compress(rgba_, compressed_);
    if (length == 0)
        return false;
    payload_.clear();
    AppendBase64(compressed_.data(), length, payload_);
    // Over the text, which shows where the picture is clear (z=0); the cursor stays where it is
    // (C=1); no answers (q=2).
    out += "\x1b[" + std::to_string(layout.top + 1) + ";" + std::to_string(layout.left + 1) + "H";
    for (std::size_t at = 0; at < payload_.size(); at += chunkSize) {
        const bool last = at + chunkSize >= payload_.size();
        out += "\x1b_G";
        if (at == 0) {
            out += "a=T,f=32,o=z,s=" + std::to_string(width_) + ",v=" + std::to_string(height_) +
                   ",i=" + std::to_string(imageNumber) +
                   ",p=1,c=" + std::to_string(layout.cells.columns) +
                   ",r=" + std::to_string(layout.cells.rows) + ",z=0,C=1,q=2,";
        } else {
            out += "q=2,";
        }
        out += last ? "m=0;" : "m=1;";
        out.append(payload_, at, std::min(chunkSize, payload_.size() - at));
        out += "\x1b\\";
    }
    shownRgba_ = rgba_;
    shownLayout_ = layout;
    shown_ = true;
    return true;
}

void KittyWriter::appendRemoval(std::string& out) {
    out += "\x1b_Ga=d,d=I,i=" + std::to_string(imageNumber) + ",q=2\x1b\\";
}

}  // namespace trimensa
