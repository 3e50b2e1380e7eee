#include "files/OutputName.h"

#include <filesystem>

#include "storage/DosName.h"
#include "text/AsciiCase.h"
#include "text/ExitError.h"

namespace trimensa {

void CheckOutputEnding(const std::string& role, const std::string& path, const std::string& ending,
                       const std::string& what) {
    if (path == "-")
        return;  // standard output
    const std::string name = AsciiLower(std::filesystem::path(path).filename().string());
    if (name.size() <= ending.size() || !name.ends_with(AsciiLower(ending)))
        throw CommandLineMistake(role + ": the " + what + " '" + path + "' must end in " + ending);
}

void CheckNotTheInput(const std::string& role, const std::string& input,
                      const std::string& output) {
    if (input == "-" || output == "-")
        return;  // standard input and output are never one file here
    std::error_code error;
    if (input == output || std::filesystem::equivalent(input, output, error))
        throw CommandLineMistake(role + ": '" + output + "' is the input; it cannot be the output");
}

namespace {

// The ASCII letters a Latin letter of Latin-1 (and the euro sign, and the few letters of
// Windows-1252 beyond it) is written with when only ASCII will do: "É" -> "E", "ß" -> "SS".
std::string_view AsciiOf(char32_t code) {
    static constexpr std::string_view latin1[] = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // E0
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "Y"};  // F0
    if (code >= 0xC0 && code <= 0xFF)
        return latin1[code - 0xC0];
    switch (code) {
        case 0x20AC:  // the euro sign
            return "E";
        case 0x152:
        case 0x153:
            return "OE";
        case 0x160:
        case 0x161:
            return "S";
        case 0x17D:
        case 0x17E:
            return "Z";
        case 0x178:
            return "Y";
        default:
            return "";
    }
}

// The characters of a name in UTF-8 as ASCII: what ASCII has kept, the Latin letters written
// without their accents, everything else left out.
std::string AsAscii(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ascii += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? 0 : lead & (0x7F >> length);
        bool valid = length > 1 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        if (valid)
            ascii += AsciiOf(code);
        i += valid ? length : 1;
    }
    return ascii;
}

}  // namespace

std::optional<std::string> LoadableName(const std::string& path) {
    if (path == "-")
        return std::nullopt;  // standard output: whatever takes it names the file
    const std::string name = std::filesystem::path(path).filename().string();
    if (DosFileName(name))
        return std::nullopt;
    return LoadableStem(name.substr(0, name.rfind('.'))) + ".FIG";
}

std::string LoadableStem(std::string_view name) {
    std::string stem;
    for (char c : AsAscii(name)) {
        const auto byte = static_cast<unsigned char>(c);
        if (stem.size() < 8 && byte < 0x80 && IsDosNameCharacter(byte))
            stem += AsciiUpper(c);
    }
    return stem.empty() ? std::string("FIGURE") : stem;
}

}  // namespace trimensa
