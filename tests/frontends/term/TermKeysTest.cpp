/*
 * Checks how one curses read, a status and a code, is turned into a PC key or into nothing. A
 * single table feeds KeyFromCurses, which is called afresh for each row, so the rows do not depend
 * on one another.
 */
#include "frontends/term/TermKeys.h"

#include <gtest/gtest.h>

#include "frontends/term/Curses.h"

namespace trimensa {
namespace {

// The status tells how to read the code: with KEY_CODE_YES it is a curses key constant, with OK a
// wide character, with ERR nothing was read. So code 0 gives Special(3) under OK but no key under
// ERR.
struct KeyCase {
    const char* name;
    int status;
    wint_t code;
    std::optional<KeyPress> expected;
};

// Several inputs may share one key: 127 and 8 both give backspace, carriage return and line feed
// both give enter. Characters outside ASCII go through code page 437: U+00E9 becomes 130, while
// U+20AC has no place there and gives no key.
TEST(TermKeys, CursesKeysBecomeThePcKeys) {
    const KeyCase cases[] = {
        {"F1", KEY_CODE_YES, static_cast<wint_t>(KEY_F(1)), keys::F(1)},
        {"F6", KEY_CODE_YES, static_cast<wint_t>(KEY_F(6)), keys::F(6)},
        {"F10", KEY_CODE_YES, static_cast<wint_t>(KEY_F(10)), keys::F(10)},
        {"F11 has no key of its own", KEY_CODE_YES, static_cast<wint_t>(KEY_F(11)), std::nullopt},
        {"Shift-F1", KEY_CODE_YES, static_cast<wint_t>(KEY_F(13)), keys::Special(84)},
        {"up", KEY_CODE_YES, KEY_UP, keys::up},
        {"down", KEY_CODE_YES, KEY_DOWN, keys::down},
        {"left", KEY_CODE_YES, KEY_LEFT, keys::left},
        {"right", KEY_CODE_YES, KEY_RIGHT, keys::right},
        {"home", KEY_CODE_YES, KEY_HOME, keys::home},
        {"end", KEY_CODE_YES, KEY_END, keys::end},
        {"page up", KEY_CODE_YES, KEY_PPAGE, keys::pageUp},
        {"page down", KEY_CODE_YES, KEY_NPAGE, keys::pageDown},
        {"insert", KEY_CODE_YES, KEY_IC, keys::insert},
        {"delete", KEY_CODE_YES, KEY_DC, keys::del},
        {"keypad enter", KEY_CODE_YES, KEY_ENTER, keys::enter},
        {"backspace key", KEY_CODE_YES, KEY_BACKSPACE, keys::backspace},
        {"resize is no key", KEY_CODE_YES, KEY_RESIZE, std::nullopt},
        {"return", OK, L'\r', keys::enter},
        {"line feed", OK, L'\n', keys::enter},
        {"delete character", OK, 127, keys::backspace},
        {"Ctrl-H", OK, 8, keys::backspace},
        {"tab", OK, L'\t', keys::tab},
        {"escape", OK, 27, keys::escape},
        {"Ctrl-C", OK, 3, keys::ctrlC},
        {"the terminal's Break", KEY_CODE_YES, KEY_BREAK, keys::ctrlBreak},
        {"Ctrl-@ is no break", OK, 0, keys::Special(3)},
        {"digit", OK, L'8', keys::Char('8')},
        {"letter", OK, L'q', keys::Char('q')},
        {"e acute", OK, L'\u00E9', keys::Char(130)},
        {"right angle quote", OK, L'\u00BB', keys::Char(175)},
        {"not in code page 437", OK, L'\u20AC', std::nullopt},
        {"nothing read", ERR, 0, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(KeyFromCurses(c.status, c.code), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace trimensa
