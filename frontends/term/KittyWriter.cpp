#include "frontends/term/KittyWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/GraphicsScreen.h"
#include "console/ScreenImage.h"

namespace trimensa {
namespace {

constexpr int screenWidth = GraphicsScreen::width;
constexpr int screenHeight = GraphicsScreen::height;
// The protocol's largest piece of base64 in one escape sequence.
constexpr std::size_t chunkSize = 4096;

// The deflate format's codes (a block of the fixed codes): the literals and lengths' codes as
// they go out (bit-reversed, the extra bits after them) with their lengths in bits.
struct Code {
    std::uint32_t bits = 0;
    int length = 0;
};

std::uint32_t Reversed(std::uint32_t code, int length) {
    std::uint32_t out = 0;
    for (int i = 0; i < length; ++i)
        out |= ((code >> i) & 1) << (length - 1 - i);
    return out;
}

Code FixedLiteral(int symbol) {
    if (symbol < 144)
        return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256)
        return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280)
        return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xc0 + symbol - 280, 8), 8};
}

struct DeflateCodes {
    std::array<Code, 256> literal;
    std::array<Code, 259> length;  // by the match's length, 3 to 258, extra bits included
    Code end;

    DeflateCodes() {
        for (int byte = 0; byte < 256; ++byte)
            literal[byte] = FixedLiteral(byte);
        end = FixedLiteral(256);
        static constexpr std::array<int, 29> base = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<int, 29> extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int code = 0; code < 29; ++code) {
            const int last = code + 1 < 29 ? base[code + 1] - 1 : 258;
            for (int value = base[code]; value <= last; ++value) {
                const Code huffman = FixedLiteral(257 + code);
                length[value] = {huffman.bits | static_cast<std::uint32_t>(value - base[code])
                                                    << huffman.length,
                                 huffman.length + extra[code]};
            }
        }
    }
};

const DeflateCodes& Codes() {
    static const DeflateCodes codes;
    return codes;
}

// The distance's code (five bits, reversed) and its extra bits.
Code DistanceCode(int distance) {
    int code = 0;
    int extra = 0;
    int base = 1;
    if (distance <= 4) {
        code = distance - 1;
        base = distance;
    } else {
        extra = 1;
        base = 5;
        code = 4;
        while (distance >= base + (2 << extra)) {
            base += 2 << extra;
            code += 2;
            ++extra;
        }
        if (distance >= base + (1 << extra)) {
            base += 1 << extra;
            ++code;
        }
    }
    return {Reversed(code, 5) | static_cast<std::uint32_t>(distance - base) << 5, 5 + extra};
}

class BitWriter {
  public:
    explicit BitWriter(unsigned char* out) : out_(out) {}
    void put(Code code) {
        pending_ |= static_cast<std::uint64_t>(code.bits) << count_;
        count_ += code.length;
        if (count_ >= 32) {
            for (int i = 0; i < 4; ++i)
                *out_++ = static_cast<unsigned char>(pending_ >> (8 * i));
            pending_ >>= 32;
            count_ -= 32;
        }
    }
    // The bits left, the last byte filled up with zeros; where the writer stopped.
    unsigned char* finish() {
        for (; count_ > 0; count_ -= 8) {
            *out_++ = static_cast<unsigned char>(pending_);
            pending_ >>= 8;
        }
        count_ = 0;
        return out_;
    }

  private:
    unsigned char* out_;
    std::uint64_t pending_ = 0;
    int count_ = 0;
};

// A copy of `bytes` bytes from `distance` back, in pieces of at most 258 (each at least 3).
void PutMatch(BitWriter& bits, std::size_t bytes, Code distance) {
    const DeflateCodes& codes = Codes();
    while (bytes > 0) {
        std::size_t piece = std::min<std::size_t>(bytes, 258);
        if (bytes - piece > 0 && bytes - piece < 3)
            piece = bytes - 3;
        bits.put(codes.length[piece]);
        bits.put(distance);
        bytes -= piece;
    }
}

constexpr std::uint64_t adlerBase = 65521;

// Adler-32 kept as the sums of a piece of bytes on its own (a over its bytes, b over each byte
// times its distance from the piece's end, plus one), so that pieces join without their bytes.
struct AdlerSums {
    std::uint64_t a = 0;
    std::uint64_t b = 0;

    void join(const AdlerSums& next, std::uint64_t nextBytes) {
        b = (b + nextBytes % adlerBase * a + next.b) % adlerBase;
        a = (a + next.a) % adlerBase;
    }
    // `count` pixels of the four bytes at `pixel`.
    void joinPixels(const unsigned char* pixel, std::uint64_t count) {
        const std::uint64_t sum = pixel[0] + pixel[1] + pixel[2] + pixel[3];
        const std::uint64_t weighted = 4 * pixel[0] + 3 * pixel[1] + 2 * pixel[2] + pixel[3];
        const std::uint64_t pairs = count * (count - 1) / 2 % adlerBase;
        join({count * sum % adlerBase, (4 * sum * pairs + count * weighted) % adlerBase},
             4 * count);
    }
};

std::uint32_t Pixel(const unsigned char* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

}  // namespace

void AppendBase64(const unsigned char* bytes, std::size_t size, std::string& out) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t start = out.size();
    out.resize(start + (size + 2) / 3 * 4);
    char* to = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned value = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        to[0] = digits[value >> 18];
        to[1] = digits[(value >> 12) & 63];
        to[2] = digits[(value >> 6) & 63];
        to[3] = digits[value & 63];
        to += 4;
    }
    if (i < size) {
        const unsigned value = bytes[i] << 16 | (i + 1 < size ? bytes[i + 1] << 8 : 0);
        to[0] = digits[value >> 18];
        to[1] = digits[(value >> 12) & 63];
        to[2] = i + 1 < size ? digits[(value >> 6) & 63] : '=';
        to[3] = '=';
    }
}

std::size_t DeflatePixels(const unsigned char* rgba, int width, int height,
                          std::vector<unsigned char>& out) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // At most nine bits a byte (each a literal), the envelope and a byte of slack.
    out.resize(static_cast<std::size_t>(height) * rowBytes * 9 / 8 + 16);
    out[0] = 0x78;  // deflate with a window of 32 kB
    out[1] = 0x01;  // the fastest compression, no dictionary
    BitWriter bits(out.data() + 2);
    bits.put({3, 3});  // the last block, of the fixed codes
    const DeflateCodes& codes = Codes();
    const Code pixelBack = DistanceCode(4);
    // A row can be copied from the row above while the row is within the window.
    const bool rowsBack = rowBytes <= 32768;
    const Code rowBack = rowsBack ? DistanceCode(static_cast<int>(rowBytes)) : Code{};
    AdlerSums adler{1, 0};
    AdlerSums row;
    for (int y = 0; y < height; ++y) {
        const unsigned char* at = rgba + y * rowBytes;
        const unsigned char* above = y > 0 && rowsBack ? at - rowBytes : nullptr;
        if (above && std::memcmp(at, above, rowBytes) == 0) {
            PutMatch(bits, rowBytes, rowBack);
            adler.join(row, rowBytes);
            continue;
        }
        // Each stretch of pixels either as the row above has them, or as one pixel repeated.
        for (int x = 0; x < width;) {
            const std::uint32_t first = Pixel(at + x * 4);
            int same = 1;
            while (x + same < width && Pixel(at + (x + same) * 4) == first)
                ++same;
            int asAbove = 0;
            if (above) {
                while (x + asAbove < width &&
                       Pixel(at + (x + asAbove) * 4) == Pixel(above + (x + asAbove) * 4))
                    ++asAbove;
            }
            if (asAbove >= same) {
                PutMatch(bits, static_cast<std::size_t>(asAbove) * 4, rowBack);
                x += asAbove;
                continue;
            }
            for (int i = 0; i < 4; ++i)
                bits.put(codes.literal[at[x * 4 + i]]);
            if (same > 1)
                PutMatch(bits, static_cast<std::size_t>(same - 1) * 4, pixelBack);
            x += same;
        }
        // The row's sums, kept for the rows that repeat it.
        row = {};
        for (int x = 0; x < width;) {
            const std::uint32_t first = Pixel(at + x * 4);
            int same = 1;
            while (x + same < width && Pixel(at + (x + same) * 4) == first)
                ++same;
            row.joinPixels(at + x * 4, static_cast<std::uint64_t>(same));
            x += same;
        }
        adler.join(row, rowBytes);
    }
    bits.put(codes.end);
    unsigned char* end = bits.finish();
    const std::uint32_t check = static_cast<std::uint32_t>(adler.b << 16 | adler.a);
    for (int i = 3; i >= 0; --i)
        *end++ = static_cast<unsigned char>(check >> (8 * i));
    return static_cast<std::size_t>(end - out.data());
}

void KittyWriter::draw(const ScreenPixels& pixels, const PictureText& text, int background,
                       const PixelLayout& layout) {
    const PictureSize cells = layout.cells;
    // Rounding up makes the picture at least as large as the screen, so no pixel column is lost:
    // 80 columns need 4 pixels each, 320 in all, while 100 columns also need 4, which makes 400.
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
    // Some columns are repeated where the picture is wider than the screen: at a width of 400 the
    // first six show screen columns 0, 0, 1, 2, 3 and 4.
    for (int x = 0; x < width_; ++x)
        sourceColumn_[x] = x * screenWidth / width_;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // No screen row is -1, so the first row is drawn in full and the copy below has a row before
    // it to copy from.
    int drawnSource = -1;
    for (int y = 0; y < height_; ++y) {
        unsigned char* out = rgba_.data() + y * rowBytes;
        const int source = y * screenHeight / height_;
        // Neighbouring picture rows that show the same screen row are copied whole, which saves
        // looking up their colours again.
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
        // These are byte offsets into a row, at 4 bytes a pixel; the end column is exclusive.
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
    const std::size_t length = DeflatePixels(rgba_.data(), width_, height_, compressed_);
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
    std::swap(shownRgba_, rgba_);  // the next frame is drawn over every pixel of rgba_
    shownLayout_ = layout;
    shown_ = true;
    return true;
}

void KittyWriter::appendRemoval(std::string& out) {
    out += "\x1b_Ga=d,d=I,i=" + std::to_string(imageNumber) + ",q=2\x1b\\";
}

}  // namespace trimensa
