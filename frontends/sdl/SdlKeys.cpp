/*
 * Turns SDL key-downs and text input into key presses and window commands. A key-down passes a
 * chain of tests in which the first match decides: window commands, break keys, the keypad, then
 * keys known by their keycode. What no test claims, such as a plain letter, gives an empty meaning
 * and is left to text input. Nothing is remembered between events, so the caller must say whether
 * text follows.
 */
#include "frontends/sdl/SdlKeys.h"

#include "text/Cp437.h"

namespace trimensa {
namespace {

// The keypad's second meaning, with Num Lock off; with Num Lock on its digits arrive as text.
std::optional<KeyPress> KeypadNavigation(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_7:
            return keys::home;
        case SDL_SCANCODE_KP_8:
            return keys::up;
        case SDL_SCANCODE_KP_9:
            return keys::pageUp;
        case SDL_SCANCODE_KP_4:
            return keys::left;
        case SDL_SCANCODE_KP_6:
            return keys::right;
        case SDL_SCANCODE_KP_1:
            return keys::end;
        case SDL_SCANCODE_KP_2:
            return keys::down;
        case SDL_SCANCODE_KP_3:
            return keys::pageDown;
        case SDL_SCANCODE_KP_0:
            return keys::insert;
        case SDL_SCANCODE_KP_PERIOD:
            return keys::del;
        // The keypad's 5 ends here, so with Num Lock off and no text following it gives no key.
        default:
            return std::nullopt;
    }
}

// SDL numbers the keypad's digits 1 to 9 and then 0, so the range from KP_1 to KP_0 covers all
// ten.
bool IsKeypadDigitOrPoint(SDL_Scancode scancode) {
    return (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) ||
           scancode == SDL_SCANCODE_KP_PERIOD;
}

std::optional<KeyPress> SpecialKey(SDL_Keycode keycode) {
    switch (keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::enter;
        case SDLK_BACKSPACE:
            return keys::backspace;
        case SDLK_ESCAPE:
            return keys::escape;
        case SDLK_TAB:
            return keys::tab;
        case SDLK_UP:
            return keys::up;
        case SDLK_DOWN:
            return keys::down;
        case SDLK_LEFT:
            return keys::left;
        case SDLK_RIGHT:
            return keys::right;
        case SDLK_HOME:
            return keys::home;
        case SDLK_END:
            return keys::end;
        case SDLK_PAGEUP:
            return keys::pageUp;
        case SDLK_PAGEDOWN:
            return keys::pageDown;
        case SDLK_INSERT:
            return keys::insert;
        case SDLK_DELETE:
            return keys::del;
        default:
            break;
    }
    // These keycodes are consecutive: F3 is two past F1 and gives keys::F(3). F11 yields nothing.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F10)
        return keys::F(1 + static_cast<int>(keycode - SDLK_F1));
    return std::nullopt;
}

}  // namespace

KeyDownMeaning MeaningOfKeyDown(const SDL_Keysym& key, TextFollows text) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    // Must come before SpecialKey, which looks at no modifiers and would hand the program a plain
    // Enter.
    if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
        return {std::nullopt, WindowCommand::toggleFullScreen};
    }
    if (key.sym == SDLK_F12)
        return {std::nullopt, WindowCommand::screenshot};
    // Ctrl+Pause is the PC's Ctrl-Break; some keymaps call that key Break or Cancel.
    if (ctrl &&
        (key.scancode == SDL_SCANCODE_PAUSE || key.sym == SDLK_PAUSE || key.sym == SDLK_CANCEL)) {
        return {keys::ctrlBreak};
    }
    if (ctrl && key.sym == SDLK_c)
        return {keys::ctrlC};
    if (IsKeypadDigitOrPoint(key.scancode)) {
        if ((key.mod & KMOD_NUM) || text == TextFollows::yes)
            return {};  // the digit comes as text input
        return {KeypadNavigation(key.scancode)};
    }
    return {SpecialKey(key.sym)};
}

TypedKeys KeysOfTextInput(std::string_view utf8) {
    TypedKeys typed;
    std::size_t position = 0;
    // DecodeUtf8 has to move position on, as the loop has no step of its own; characters beyond
    // the array's room are dropped.
    while (position < utf8.size() && typed.count < static_cast<int>(typed.keys.size())) {
        const char32_t character = DecodeUtf8(utf8, position);
        if (character < U' ' || character == U'\x7f')
            continue;
        // The text "aé" gives 0x61 and 0x82, so count ends at 2; a character without a code takes
        // no slot.
        if (const auto byte = UnicodeToCp437(character))
            typed.keys[typed.count++] = keys::Char(*byte);
    }
    return typed;
}

}  // namespace trimensa
