#pragma once
// How the window's key events become the PC's key presses. Printable characters come only from
// text input, so that Shift+1 gives "!" once and never also "1"; key-down events give the
// control keys, the special keys, the break keys and the window's own commands.

#include <SDL.h>

#include <array>
#include <optional>
#include <string_view>

#include "console/Keys.h"

namespace trimensa {

// What a key-down event asks of the window itself rather than of the program.
enum class WindowCommand { none, toggleFullScreen, screenshot };

struct KeyDownMeaning {
    std::optional<KeyPress> key;  // a key for the Console
    WindowCommand command = WindowCommand::none;
};

// Whether a text-input event comes right after the key-down event (SDL sends the two together).
enum class TextFollows { no, yes };

// A keypad digit is a digit, from text input, when Num Lock is on or text follows it (Shift
// turns Num Lock round); else it is its cursor or editing key.
KeyDownMeaning MeaningOfKeyDown(const SDL_Keysym& key, TextFollows text = TextFollows::no);

// The code-page-437 characters of one text-input event, in order. Characters the code page
// lacks and control characters are dropped.
struct TypedKeys {
    std::array<KeyPress, SDL_TEXTINPUTEVENT_TEXT_SIZE> keys{};
    int count = 0;
};

TypedKeys KeysOfTextInput(std::string_view utf8);

}  // namespace trimensa
