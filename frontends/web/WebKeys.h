#pragma once
// How the page's key events become the PC's key presses. A browser names the key a person
// pressed as the keyboard layout gives it (KeyboardEvent.key: "a", "Ä", "Enter", "F5",
// "ArrowLeft"; keypad keys already as digits or as cursor keys, by Num Lock), so printable keys
// type what their caps say on every layout.

#include <optional>
#include <string_view>

#include "console/Keys.h"

namespace trimensa {

// What a key event asks of the page itself rather than of the program.
enum class PageCommand { none, screenshot, toggleFullScreen };

struct BrowserKey {
    std::string_view key;  // KeyboardEvent.key
    bool ctrl = false;
    bool alt = false;
};

struct BrowserKeyMeaning {
    std::optional<KeyPress> key;  // a key for the Console
    PageCommand command = PageCommand::none;
    // Whether the page takes the event, so the browser must not act on it as well (F1 help, F5
    // reload, F3 find, Backspace, the cursor keys' scrolling).
    bool taken() const { return key.has_value() || command != PageCommand::none; }
};

BrowserKeyMeaning MeaningOfBrowserKey(const BrowserKey& event);

}  // namespace trimensa
