#include "frontends/web/WebKeys.h"

#include <array>
#include <utility>

#include "text/Cp437.h"

namespace trimensa {
namespace {

constexpr std::array<std::pair<std::string_view, KeyPress>, 15> namedKeys = {{
    {"Enter", keys::enter},
    {"Backspace", keys::backspace},
    {"Escape", keys::escape},
    {"Tab", keys::tab},
    {"ArrowUp", keys::up},
    {"ArrowDown", keys::down},
    {"ArrowLeft", keys::left},
    {"ArrowRight", keys::right},
    {"Home", keys::home},
    {"End", keys::end},
    {"PageUp", keys::pageUp},
    {"PageDown", keys::pageDown},
    {"Insert", keys::insert},
    {"Delete", keys::del},
    {"Cancel", keys::ctrlBreak},  // Ctrl+Pause, as some browsers name it
}};

std::optional<KeyPress> FunctionKey(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F')
        return std::nullopt;
    int number = 0;
    for (const char digit : key.substr(1)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > 10)
        return std::nullopt;
    return keys::F(number);
}

// One character's key ("a", "7", "é", "€"), in code page 437; nothing for a character the code
// page lacks or for the names of other keys ("Shift", "Dead", "Unidentified").
std::optional<KeyPress> CharacterKey(std::string_view key) {
    std::size_t position = 0;
    const char32_t character = DecodeUtf8(key, position);
    if (position != key.size() || character < U' ' || character == U'\x7f')
        return std::nullopt;
    if (const auto byte = UnicodeToCp437(character))
        return keys::Char(*byte);
    return std::nullopt;
}

}  // namespace

BrowserKeyMeaning MeaningOfBrowserKey(const BrowserKey& event) {
    if (event.key == "F12")
        return {std::nullopt, PageCommand::screenshot};
    if (event.alt && event.key == "Enter")
        return {std::nullopt, PageCommand::toggleFullScreen};
    if (event.ctrl && (event.key == "Pause" || event.key == "Cancel"))
        return {keys::ctrlBreak};
    if (event.ctrl && !event.alt && (event.key == "c" || event.key == "C"))
        return {keys::ctrlC};
    for (const auto& [name, press] : namedKeys) {
        if (event.key == name)
            return {press};
    }
    if (const auto function = FunctionKey(event.key))
        return {function};
    // Ctrl or Alt with a key is the browser's or the desktop's (Ctrl+R, Alt+F4); both together
    // are AltGr on some systems, which types the character of the key.
    if (event.ctrl != event.alt)
        return {};
    return {CharacterKey(event.key)};
}

}  // namespace trimensa
