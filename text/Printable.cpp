/*
 * Copies a byte string in one pass, writing control characters as \x and two lowercase hex digits.
 * ASCII bytes are judged alone; at a higher byte Utf8Length decides whether a well-formed
 * character starts there, which is then kept or escaped as a whole. A byte that starts no
 * character is handled singly, so malformed input is still read to its end.
 */
#include "text/Printable.h"

#include <cstddef>

namespace trimensa {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of the text, or 0.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 with less than 90 is overlong too, and F4 with more than 8F lies beyond U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that a character cut off by the end of the text is not read
    // past it.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i)))
            return 0;
    }
    return length;
}

}  // namespace

std::string Printable(std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    auto escape = [&](unsigned char byte) {
        shown += "\\x";
        shown += digits[byte >> 4];
        shown += digits[byte & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                escape(byte);
            } else {
                shown += text[i];
            }
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(text.substr(i));
        if (length == 0) {
            // No character: a raw C1 byte is a control to an 8-bit terminal; others stay.
            if (byte <= 0x9F) {
                escape(byte);
            } else {
                shown += text[i];
            }
            // Only one byte is passed, so the next is judged afresh: a lone E2 82 keeps E2 and
            // shows 82 as \x82.
            ++i;
            continue;
        }
        // C2 85 becomes \xc2\x85, while C2 A0 stays as it is. The nonzero length guarantees that
        // text[i + 1] exists.
        const bool c1 = byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        for (std::size_t k = 0; k < length; ++k) {
            if (c1) {
                escape(static_cast<unsigned char>(text[i + k]));
            } else {
                shown += text[i + k];
            }
        }
        i += length;
    }
    return shown;
}

}  // namespace trimensa
