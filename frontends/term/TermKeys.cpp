#include "frontends/term/TermKeys.h"

#include "frontends/term/Curses.h"

#include "text/Cp437.h"

namespace trimensa {
namespace {

std::optional<KeyPress> SpecialKey(wint_t code) {
    if (code >= static_cast<wint_t>(KEY_F(1)) && code <= static_cast<wint_t>(KEY_F(10))) {
        return keys::F(static_cast<int>(code - KEY_F0));
    }
    // Shift-F1 to Shift-F10, which terminals report as F13 to F22.
    if (code >= static_cast<wint_t>(KEY_F(13)) && code <= static_cast<wint_t>(KEY_F(22))) {
        return keys::Special(static_cast<std::uint8_t>(84 + code - KEY_F(13)));
    }
    switch (code) {
        case KEY_UP:
            return keys::up;
        case KEY_DOWN:
            return keys::down;
        case KEY_LEFT:
            return keys::left;
        case KEY_RIGHT:
            return keys::right;
        case KEY_HOME:
        case KEY_A1:
            return keys::home;
        case KEY_END:
        case KEY_C1:
            return keys::end;
        case KEY_PPAGE:
        case KEY_A3:
            return keys::pageUp;
        case KEY_NPAGE:
        case KEY_C3:
            return keys::pageDown;
        case KEY_IC:
            return keys::insert;
        case KEY_DC:
            return keys::del;
        case KEY_ENTER:
            return keys::enter;
        case KEY_BACKSPACE:
            return keys::backspace;
        case KEY_BTAB:
            return keys::Special(15);  // Shift-Tab
        case KEY_BREAK:
            return keys::ctrlBreak;
        default:
            return std::nullopt;
    }
}

std::optional<KeyPress> CharacterKey(wint_t code) {
    switch (code) {
        case L'\r':
        case L'\n':
            return keys::enter;
        case 8:
        case 127:
            return keys::backspace;
        default:
            break;
    }
    // Ctrl-@ (Ctrl-Space) sends NUL, which the PC keyboard gives as a special key of scan code 3;
    // a bare NUL would be Ctrl-Break.
    if (code == 0)
        return keys::Special(3);
    // Other control characters (Tab, Esc, Ctrl-C among them) are the PC's own codes.
    if (code < 32)
        return keys::Char(static_cast<std::uint8_t>(code));
    if (const auto byte = UnicodeToCp437(static_cast<char32_t>(code)))
        return keys::Char(*byte);
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> KeyFromCurses(int status, wint_t code) {
    if (status == KEY_CODE_YES)
        return SpecialKey(code);
    if (status == OK)
        return CharacterKey(code);
    return std::nullopt;
}

}  // namespace trimensa
