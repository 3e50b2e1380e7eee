#pragma once
// Code page 437, the PC's character set: every screen cell and every typed or filed byte is one
// of its 256 characters. Front ends and snapshots show them through Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

// The Unicode character a code-page-437 byte is drawn as (0 is shown as a blank).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte that draws a Unicode character, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// A code-page-437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

// Appends one Unicode character to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t character);

// Decodes the UTF-8 character at text[position], advancing position past it. A malformed
// sequence yields U+FFFD and advances by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

}  // namespace trimensa
