/*
 * Builds an animated PNG in memory by encoding each frame as a PNG of its own and moving the
 * chunks it needs into one file. The first frame supplies the header, palette and still picture;
 * later ones are cut to the rectangle that changed and supply compressed pixels alone. The frame
 * count is unknown until the end, so finish goes back to fill it in and renews that chunk's
 * checksum.
 */
#include "pictures/png/ApngAnimation.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>

#include "pictures/png/PngFile.h"

namespace trimensa {
namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";

// Overwrites four bytes that must already exist, highest first: 0x01020304 becomes 01 02 03 04.
void PutBigEndian(std::string& bytes, std::uint32_t value, std::size_t at) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
    bytes.append(4, '\0');
    PutBigEndian(bytes, value, bytes.size() - 4);
}

void AppendTwoBytes(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
}

// The cast to unsigned char matters: a negative char would be sign-extended and overwrite the
// higher bytes.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A chunk: its length, type, data and the CRC of type and data.
void AppendChunk(std::string& bytes, std::string_view type, std::string_view data) {
    // The length counts the data alone, without type or CRC.
    AppendBigEndian(bytes, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = bytes.size();
    bytes.append(type);
    bytes.append(data);
    const auto* crcd = reinterpret_cast<const Bytef*>(bytes.data() + typeAt);
    AppendBigEndian(
        bytes, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), crcd,
                                                static_cast<uInt>(type.size() + data.size()))));
}

// Both views point into the PNG string they were cut from, so that string must outlive the chunk.
struct Chunk {
    std::string_view type;
    std::string_view data;
};

// The chunks of a PNG file that libpng wrote (so well formed), in order.
std::vector<Chunk> Chunks(std::string_view png) {
    std::vector<Chunk> chunks;
    // A chunk has 12 bytes besides its data: length, type and CRC, four each. IHDR with 13 bytes
    // of data thus runs from 8 to 33, where the next begins.
    for (std::size_t at = signature.size(); at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// The palette is copied whole, even if the rectangle uses few of its colours, because the file
// keeps the first frame's palette and the numbers must go on meaning the same there.
IndexedImage Cut(const IndexedImage& frame, const ChangedArea& area) {
    IndexedImage part;
    part.width = area.width;
    part.height = area.height;
    part.palette = frame.palette;
    part.indices.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int y = area.top; y < area.top + area.height; ++y) {
        const auto row = frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
        part.indices.insert(part.indices.end(), row + area.left, row + area.left + area.width);
    }
    return part;
}

class ApngWriter final : public Animation {
  public:
    explicit ApngWriter(int fps) : fps_(fps) {}

    void add(const IndexedImage& frame) override {
        if (failed_)
            return;
        ChangedArea area{0, 0, frame.width, frame.height};
        if (frames_ > 0) {
            area = ChangedBetween(previous_, frame);
            if (area.width == 0)
                area = {0, 0, 1, 1};  // nothing changed: one pixel, as it was
        }
        // The first frame goes in uncut, since its size becomes that of the whole animation in
        // IHDR.
        const std::optional<std::string> png = PngBytes(frames_ == 0 ? frame : Cut(frame, area));
        if (!png) {
            failed_ = true;
            return;
        }
        const std::vector<Chunk> chunks = Chunks(*png);
        if (frames_ == 0) {
            bytes_ = signature;
            // acTL has to stand before the first IDAT, so it is put straight after IHDR. Chunks
            // other than IHDR and PLTE are passed over here.
            for (const Chunk& chunk : chunks) {
                if (chunk.type == "IHDR") {
                    AppendChunk(bytes_, chunk.type, chunk.data);
                    // acTL: the count of frames (set at the end) and of plays, 0 for ever.
                    framesAt_ = bytes_.size() + 8;
                    AppendChunk(bytes_, "acTL", std::string(8, '\0'));
                } else if (chunk.type == "PLTE") {
                    AppendChunk(bytes_, chunk.type, chunk.data);
                }
            }
        }
        // The control chunk must precede the pixel data it describes.
        appendFrameControl(area);
        for (const Chunk& chunk : chunks) {
            if (chunk.type != "IDAT")
                continue;
            if (frames_ == 0) {
                AppendChunk(bytes_, "IDAT", chunk.data);  // the first frame is the still picture
            } else {
                std::string data;
                // fcTL and fdAT share one sequence without gaps: the first frame's fcTL takes 0,
                // the second's takes 1 and its first fdAT 2. IDAT carries no number.
                AppendBigEndian(data, sequence_++);
                data.append(chunk.data);
                AppendChunk(bytes_, "fdAT", data);
            }
        }
        previous_ = frame;
        ++frames_;
    }

    // Moves the bytes out, so it is to be called once, after the last add.
    std::optional<std::string> finish() override {
        if (failed_ || frames_ == 0)
            return std::nullopt;
        AppendChunk(bytes_, "IEND", "");
        PutBigEndian(bytes_, static_cast<std::uint32_t>(frames_), framesAt_);
        // The CRC of acTL covers the count just set.
        const auto* crcd = reinterpret_cast<const Bytef*>(bytes_.data() + framesAt_ - 4);
        PutBigEndian(bytes_, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), crcd, 4 + 8)),
                     framesAt_ + 8);
        return std::move(bytes_);
    }

  private:
    // fcTL: where the frame's rectangle stands and how long it stays (1/fps of a second); it
    // leaves the picture as it is when the next comes and replaces the pixels it covers.
    void appendFrameControl(const ChangedArea& area) {
        std::string control;
        AppendBigEndian(control, sequence_++);
        AppendBigEndian(control, static_cast<std::uint32_t>(area.width));
        AppendBigEndian(control, static_cast<std::uint32_t>(area.height));
        AppendBigEndian(control, static_cast<std::uint32_t>(area.left));
        AppendBigEndian(control, static_cast<std::uint32_t>(area.top));
        // The delay is a fraction of a second, numerator 1 over denominator fps_, so 12 a second
        // is exactly 1/12 with no rounding. The denominator has two bytes, so fps_ must fit in 16
        // bits.
        AppendTwoBytes(control, 1);
        AppendTwoBytes(control, static_cast<std::uint16_t>(fps_));
        control += '\0';  // APNG_DISPOSE_OP_NONE
        control += '\0';  // APNG_BLEND_OP_SOURCE
        AppendChunk(bytes_, "fcTL", control);
    }

    int fps_;
    int frames_ = 0;
    bool failed_ = false;
    std::uint32_t sequence_ = 0;
    std::size_t framesAt_ = 0;  // where acTL's count of frames stands
    std::string bytes_;
    // The last frame in full, against which the next is compared.
    IndexedImage previous_;
};

}  // namespace

std::unique_ptr<Animation> NewApngAnimation(int fps) {
    return std::make_unique<ApngWriter>(fps);
}

}  // namespace trimensa
