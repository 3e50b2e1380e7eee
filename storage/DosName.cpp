/*
 * Checks, splits and compares 8.3 names, and converts them between the host's UTF-8 and code page
 * 437. Typed names and patterns share ParsePath, which throws ConsoleFailure on bad text; host
 * names go through DosFileName, which returns nothing instead. Both rely on ValidName for the
 * field rules and the upper case. Matching pads name and pattern to eleven characters each, so
 * that they can be compared position by position.
 */
#include "storage/DosName.h"

#include <cstring>

#include "text/AsciiCase.h"
#include "text/Cp437.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

constexpr std::size_t nameWidth = 8;
constexpr std::size_t extensionWidth = 3;

enum class Wildcards { refused, allowed };

bool IsFieldCharacter(char character, Wildcards wildcards) {
    if (wildcards == Wildcards::allowed && (character == '*' || character == '?'))
        return true;
    return IsDosNameCharacter(static_cast<unsigned char>(character));
}

bool IsValidField(std::string_view field, std::size_t width, Wildcards wildcards) {
    if (field.empty() || field.size() > width)
        return false;
    for (char character : field) {
        if (!IsFieldCharacter(character, wildcards))
            return false;
    }
    return true;
}

// The upper-case name when the text is a valid name or pattern without a drive.
std::optional<std::string> ValidName(std::string_view text, Wildcards wildcards) {
    // Splits at the first point only. In "A.B.C" the second point lands in the extension, where it
    // is no valid character, so the text is refused; "CUBE." fails too, for its empty extension.
    const std::size_t point = text.find('.');
    const std::string_view name = text.substr(0, point);
    if (!IsValidField(name, nameWidth, wildcards))
        return std::nullopt;
    if (point != std::string_view::npos &&
        !IsValidField(text.substr(point + 1), extensionWidth, wildcards)) {
        return std::nullopt;
    }
    return AsciiUpper(text);
}

DosPath ParsePath(std::string_view text, Wildcards wildcards) {
    DosPath path;
    char letter = 0;
    if (text.size() >= 2 && text[1] == ':') {
        letter = AsciiUpper(text[0]);
        if (letter < 'A' || letter > 'Z')
            throw ConsoleFailure(failure::badFileName);
        text.remove_prefix(2);
        // Only a pattern with a drive gets this default. "A:" as a name, or empty text without a
        // drive, stays empty and fails in ValidName.
        if (text.empty() && wildcards == Wildcards::allowed)
            text = "*.*";
    }
    std::optional<std::string> name = ValidName(text, wildcards);
    if (!name)
        throw ConsoleFailure(failure::badFileName);
    // The drive's range is judged after the name, so "E:A/B" reports a bad file name and "E:CUBE"
    // a disk not ready.
    if (letter != 0) {
        if (letter > 'D')
            throw ConsoleFailure(failure::diskNotReady);
        path.drive = letter - 'A';
    }
    path.name = std::move(*name);
    return path;
}

// One field of the 11-character form that patterns are compared in.
std::string PaddedField(std::string_view field, std::size_t width, Wildcards wildcards) {
    std::string padded;
    for (char character : field) {
        if (wildcards == Wildcards::allowed && character == '*') {
            padded.resize(width, '?');
            break;
        }
        padded += character;
    }
    padded.resize(width, ' ');
    return padded;
}

std::string ElevenCharacters(std::string_view text, Wildcards wildcards) {
    const std::size_t point = text.find('.');
    const std::string_view extension =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    return PaddedField(text.substr(0, point), nameWidth, wildcards) +
           PaddedField(extension, extensionWidth, wildcards);
}

}  // namespace

bool IsDosNameCharacter(unsigned char character) {
    if (character >= 128)
        return true;
    if ((character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
        (character >= 'a' && character <= 'z')) {
        return true;
    }
    // strchr also finds the terminating zero of its string, so a zero byte has to be ruled out
    // first.
    return character != 0 && std::strchr("!#$%&'()-@^_`{}~", character) != nullptr;
}

std::optional<std::string> DosFileName(std::string_view hostName) {
    std::string cp437;
    // The loop has no step of its own; DecodeUtf8 moves `position` on.
    for (std::size_t position = 0; position < hostName.size();) {
        const char32_t character = DecodeUtf8(hostName, position);
        if (character == U'\uFFFD')
            return ValidName(hostName, Wildcards::refused);  // not UTF-8: the bytes themselves
        const std::optional<std::uint8_t> byte = UnicodeToCp437(character);
        if (!byte)
            return std::nullopt;
        cp437 += static_cast<char>(*byte);
    }
    // Widths are checked after the conversion, so an accented letter counts as one character, not
    // as its two UTF-8 bytes.
    return ValidName(cp437, Wildcards::refused);
}

std::string HostFileName(std::string_view dosName) {
    return Cp437ToUtf8(dosName);
}

DosPath ParseDosName(std::string_view text) {
    return ParsePath(text, Wildcards::refused);
}

DosPath ParseDosPattern(std::string_view text) {
    return ParsePath(text, Wildcards::allowed);
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
    const std::string padded = ElevenCharacters(name, Wildcards::refused);
    const std::string wanted = ElevenCharacters(pattern, Wildcards::allowed);
    for (std::size_t i = 0; i < padded.size(); ++i) {
        if (wanted[i] != '?' && wanted[i] != padded[i])
            return false;
    }
    return true;
}

std::string DirectoryEntry(std::string_view name) {
    const std::size_t point = name.find('.');
    std::string entry(name.substr(0, point));
    entry.resize(nameWidth, ' ');
    if (point == std::string_view::npos) {
        entry += "    ";
    } else {
        entry += '.';
        entry += name.substr(point + 1);
        // Pads a short extension, so an entry with a point is 8 + 1 + 3 = 12 wide, like one
        // without.
        entry.resize(nameWidth + 1 + extensionWidth, ' ');
    }
    return entry;
}

}  // namespace trimensa
