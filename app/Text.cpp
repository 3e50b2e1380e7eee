/*
 * Replaces control characters with \x and two hex digits, in one pass, and copies other bytes
 * unchanged.
 */
#include "app/Text.h"

namespace trimensa {

std::string Printable(std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    auto escape = [&](unsigned char byte) {
        shown += "\\x";
        shown += digits[byte >> 4];
        shown += digits[byte & 15];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Were it signed, bytes from 0x80 up would be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // C2 80 to C2 9F is UTF-8 for the controls U+0080 to U+009F; escaping both bytes
            // leaves no half character.
            escape(byte);
            escape(static_cast<unsigned char>(text[++i]));
        } else {
            shown += text[i];
        }
    }
    return shown;
}

}  // namespace trimensa
