/*
 * Checks how SDL keyboard input becomes PC key presses. A key down goes through MeaningOfKeyDown,
 * which gives a key, a command for the window or neither; typed characters go through
 * KeysOfTextInput. One stroke can arrive both ways, so key downs that also come as text must give
 * no key, or the character would count twice. The events are built by hand, so no window is
 * needed.
 */
#include "frontends/sdl/SdlKeys.h"

#include <gtest/gtest.h>

#include <optional>

namespace trimensa {
namespace {

// The scancode stays zero here, so cases built this way must be recognised by their keycode and
// modifiers alone.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    return key;
}

// The keypad's keys are told apart by where they are, as SDL reports them.
SDL_Keysym Keypad(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    // SDL's keypad keycodes are the scancode with a marker bit set, so sym and scancode agree as
    // in a real event.
    SDL_Keysym key = Key(SDL_SCANCODE_TO_KEYCODE(scancode), mod);
    key.scancode = scancode;
    return key;
}

// An empty expected means that the key down gives no key press.
struct KeyDownCase {
    const char* what;
    SDL_Keysym key;
    std::optional<KeyPress> expected;
};

TEST(SdlKeys, KeyDownGivesControlAndSpecialKeysButNoPrintableCharacter) {
    const KeyDownCase cases[] = {
        {"Shift+1 (its ! comes as text)", Key(SDLK_1, KMOD_LSHIFT), std::nullopt},
        {"the letter a (comes as text)", Key(SDLK_a), std::nullopt},
        {"the blank (comes as text)", Key(SDLK_SPACE), std::nullopt},
        {"Enter", Key(SDLK_RETURN), keys::enter},
        {"keypad Enter", Key(SDLK_KP_ENTER), keys::enter},
        {"Backspace", Key(SDLK_BACKSPACE), keys::backspace},
        {"Esc", Key(SDLK_ESCAPE), keys::escape},
        {"Tab", Key(SDLK_TAB), keys::tab},
        {"F1", Key(SDLK_F1), keys::F(1)},
        {"F6", Key(SDLK_F6), keys::F(6)},
        {"F10", Key(SDLK_F10), keys::F(10)},
        {"F11 (no PC key)", Key(SDLK_F11), std::nullopt},
        {"Up", Key(SDLK_UP), keys::up},
        {"Left", Key(SDLK_LEFT), keys::left},
        {"Right", Key(SDLK_RIGHT), keys::right},
        {"Down", Key(SDLK_DOWN), keys::down},
        {"Home", Key(SDLK_HOME), keys::home},
        {"End", Key(SDLK_END), keys::end},
        {"PgUp", Key(SDLK_PAGEUP), keys::pageUp},
        {"PgDn", Key(SDLK_PAGEDOWN), keys::pageDown},
        {"Ins", Key(SDLK_INSERT), keys::insert},
        {"Del", Key(SDLK_DELETE), keys::del},
        {"Ctrl-C", Key(SDLK_c, KMOD_LCTRL), keys::ctrlC},
        {"Ctrl-Break", Key(SDLK_PAUSE, KMOD_RCTRL), keys::ctrlBreak},
        {"Pause alone", Key(SDLK_PAUSE), std::nullopt},
        {"keypad 7 with Num Lock (comes as text)", Keypad(SDL_SCANCODE_KP_7, KMOD_NUM),
         std::nullopt},
        {"keypad 7 without Num Lock", Keypad(SDL_SCANCODE_KP_7), keys::home},
        {"keypad 8 without Num Lock", Keypad(SDL_SCANCODE_KP_8), keys::up},
        {"keypad 2 without Num Lock", Keypad(SDL_SCANCODE_KP_2), keys::down},
        {"keypad 4 without Num Lock", Keypad(SDL_SCANCODE_KP_4), keys::left},
        {"keypad 6 without Num Lock", Keypad(SDL_SCANCODE_KP_6), keys::right},
        {"keypad 3 without Num Lock", Keypad(SDL_SCANCODE_KP_3), keys::pageDown},
        {"keypad 0 without Num Lock", Keypad(SDL_SCANCODE_KP_0), keys::insert},
        {"keypad . without Num Lock", Keypad(SDL_SCANCODE_KP_PERIOD), keys::del},
        {"keypad . with Num Lock (comes as text)", Keypad(SDL_SCANCODE_KP_PERIOD, KMOD_NUM),
         std::nullopt},
    };
    for (const KeyDownCase& c : cases) {
        const KeyDownMeaning meaning = MeaningOfKeyDown(c.key);
        EXPECT_EQ(meaning.key, c.expected) << c.what;
        // None of these keys, not even those without a key press, may set off a window command.
        EXPECT_EQ(meaning.command, WindowCommand::none) << c.what;
    }
}

TEST(SdlKeys, AKeypadDigitFollowedByTextIsThatTextOnly) {
    // Shift with the keypad gives digits while Num Lock is off: the text says so.
    for (SDL_Scancode digit : {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_0}) {
        // Without text, keypad 1 would be End, as below; with text following, the digit comes from
        // the text input instead.
        EXPECT_FALSE(MeaningOfKeyDown(Keypad(digit, KMOD_LSHIFT), TextFollows::yes).key);
    }
    EXPECT_EQ(MeaningOfKeyDown(Keypad(SDL_SCANCODE_KP_1), TextFollows::no).key, keys::end);
    // Other keys do not depend on it.
    EXPECT_EQ(MeaningOfKeyDown(Key(SDLK_F3), TextFollows::yes).key, keys::F(3));
}

TEST(SdlKeys, AltEnterAndF12AreTheWindowsOwnAndReachNoProgram) {
    // Without Alt both of these are the Enter key, as in the table above; Alt turns them into a
    // command and takes the key away.
    for (SDL_Keycode enter : {SDLK_RETURN, SDLK_KP_ENTER}) {
        const KeyDownMeaning meaning = MeaningOfKeyDown(Key(enter, KMOD_LALT));
        EXPECT_EQ(meaning.command, WindowCommand::toggleFullScreen);
        EXPECT_FALSE(meaning.key);
    }
    // F12 needs no modifier.
    const KeyDownMeaning shot = MeaningOfKeyDown(Key(SDLK_F12));
    EXPECT_EQ(shot.command, WindowCommand::screenshot);
    EXPECT_FALSE(shot.key);
}

std::vector<KeyPress> Typed(std::string_view utf8) {
    const TypedKeys typed = KeysOfTextInput(utf8);
    // Only the first count entries hold keys from this text, so the rest of the container is left
    // out.
    return {typed.keys.begin(), typed.keys.begin() + typed.count};
}

TEST(SdlKeys, TextInputGivesCodePage437Characters) {
    EXPECT_EQ(Typed("!"), std::vector{keys::Char('!')});
    EXPECT_EQ(Typed("Q 5,-"), (std::vector{keys::Char('Q'), keys::Char(' '), keys::Char('5'),
                                           keys::Char(','), keys::Char('-')}));
    // Two UTF-8 bytes make one key here: six bytes give three keys, numbered by code page 437 and
    // not by Unicode.
    EXPECT_EQ(Typed("é£ß"), (std::vector{keys::Char(130), keys::Char(156), keys::Char(225)}));
    // Characters the code page lacks, and control characters, are no keys.
    EXPECT_EQ(Typed("€a\x03\x7f"), std::vector{keys::Char('a')});
    EXPECT_TRUE(Typed("").empty());
}

}  // namespace
}  // namespace trimensa
