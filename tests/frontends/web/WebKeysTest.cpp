/*
 * Checks what a browser key event means to the program: a PC key, a command for the page, or
 * nothing, in which case the event is not taken. Each table row goes through MeaningOfBrowserKey
 * on its own, and the key, the command and taken() are all compared.
 */
#include "frontends/web/WebKeys.h"

#include <gtest/gtest.h>

#include <optional>

namespace trimensa {
namespace {

// The event holds the browser's name for the key in UTF-8, then the Ctrl and Alt flags, both off
// when left out. Rows without a command rely on the default none.
struct BrowserKeyCase {
    const char* what;
    BrowserKey event;
    std::optional<KeyPress> key;
    PageCommand command = PageCommand::none;
};

// The character decides, not the key's position: the bytes C3 84 become 0x8E in the PC's code
// page. Ctrl and Alt together count as AltGr, so "@" with both is typed as it is, whereas "r" with
// Ctrl alone or "f" with Alt alone gives no key.
TEST(WebKeys, KeysBecomeThePcKeysTheirCapsName) {
    const BrowserKeyCase cases[] = {
        {"a letter", {"a"}, keys::Char('a')},
        {"Shift+1 on a US layout", {"!"}, keys::Char('!')},
        {"a German layout's A umlaut", {"\xC3\x84"}, keys::Char(0x8E)},
        {"a French layout's e acute", {"\xC3\xA9"}, keys::Char(0x82)},
        {"the blank", {" "}, keys::Char(' ')},
        {"the euro sign (not in the code page)", {"\xE2\x82\xAC"}, std::nullopt},
        {"AltGr+Q on a German layout (Ctrl and Alt)", {"@", true, true}, keys::Char('@')},
        {"a keypad digit with Num Lock on", {"7"}, keys::Char('7')},
        {"the keypad's 7 with Num Lock off", {"Home"}, keys::home},
        {"Enter", {"Enter"}, keys::enter},
        {"Backspace", {"Backspace"}, keys::backspace},
        {"Esc", {"Escape"}, keys::escape},
        {"Tab", {"Tab"}, keys::tab},
        {"cursor up", {"ArrowUp"}, keys::up},
        {"cursor left", {"ArrowLeft"}, keys::left},
        {"cursor right", {"ArrowRight"}, keys::right},
        {"cursor down", {"ArrowDown"}, keys::down},
        {"End", {"End"}, keys::end},
        {"Page Up", {"PageUp"}, keys::pageUp},
        {"Page Down", {"PageDown"}, keys::pageDown},
        {"Insert", {"Insert"}, keys::insert},
        {"Delete", {"Delete"}, keys::del},
        {"F1", {"F1"}, keys::F(1)},
        {"F5", {"F5"}, keys::F(5)},
        {"F10", {"F10"}, keys::F(10)},
        {"Ctrl-C", {"c", true}, keys::ctrlC},
        {"Ctrl-C with Caps Lock", {"C", true}, keys::ctrlC},
        {"Ctrl+Pause", {"Pause", true}, keys::ctrlBreak},
        {"Ctrl+Pause as Cancel", {"Cancel", true}, keys::ctrlBreak},
        {"Pause alone", {"Pause"}, std::nullopt},
        {"F11 (the browser's full screen)", {"F11"}, std::nullopt},
        {"Ctrl+R (the browser's reload)", {"r", true}, std::nullopt},
        {"Alt+F (the browser's menu)", {"f", false, true}, std::nullopt},
        {"Shift alone", {"Shift"}, std::nullopt},
        {"a dead key", {"Dead"}, std::nullopt},
        {"an unknown key", {"Unidentified"}, std::nullopt},
        {"F12", {"F12"}, std::nullopt, PageCommand::screenshot},
        {"Alt+Enter", {"Enter", false, true}, std::nullopt, PageCommand::toggleFullScreen},
    };
    for (const BrowserKeyCase& c : cases) {
        const BrowserKeyMeaning meaning = MeaningOfBrowserKey(c.event);
        EXPECT_EQ(meaning.key, c.key) << c.what;
        EXPECT_EQ(meaning.command, c.command) << c.what;
        // An event is taken exactly when it yields a key or a command. F12 has no key but asks for
        // a screenshot, so it is taken; Ctrl+R yields neither, so it is not.
        EXPECT_EQ(meaning.taken(), c.key.has_value() || c.command != PageCommand::none) << c.what;
    }
}

}  // namespace
}  // namespace trimensa
