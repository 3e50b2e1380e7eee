#pragma once
// Text as it may go to a terminal or to standard output: control characters are shown as \xNN,
// so that a file name or a script cannot retitle or reprogram the user's terminal. They are the
// C0 bytes, DEL and the C1 controls, both as UTF-8 characters (U+0080 to U+009F) and as raw bytes
// 0x80 to 0x9F outside a UTF-8 character, which a terminal in an 8-bit mode obeys.

#include <string>
#include <string_view>

namespace trimensa {

std::string Printable(std::string_view text);

}  // namespace trimensa
