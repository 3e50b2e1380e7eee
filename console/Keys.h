#pragma once
// Key presses as the PC keyboard delivers them: an ordinary key is one code-page-437 character;
// a special key is a NUL followed by its scan code. Key traps 1-10 are F1-F10, 11-14 the cursor
// keys up, left, right and down (named in `trap`).

#include <cstdint>

namespace trimensa {

struct KeyPress {
    std::uint8_t character = 0;  // 0 for a special key
    std::uint8_t scan = 0;       // the scan code of a special key
    friend bool operator==(KeyPress, KeyPress) = default;
};

namespace keys {
inline constexpr KeyPress Char(std::uint8_t c) {
    return {c, 0};
}
inline constexpr KeyPress Special(std::uint8_t scan) {
    return {0, scan};
}
inline constexpr KeyPress enter{13, 0};
inline constexpr KeyPress backspace{8, 0};
inline constexpr KeyPress tab{9, 0};
inline constexpr KeyPress escape{27, 0};
inline constexpr KeyPress ctrlC{3, 0};
inline constexpr KeyPress ctrlBreak{0, 0};
inline constexpr KeyPress home = Special(71);
inline constexpr KeyPress up = Special(72);
inline constexpr KeyPress pageUp = Special(73);
inline constexpr KeyPress left = Special(75);
inline constexpr KeyPress right = Special(77);
inline constexpr KeyPress end = Special(79);
inline constexpr KeyPress down = Special(80);
inline constexpr KeyPress pageDown = Special(81);
inline constexpr KeyPress insert = Special(82);
inline constexpr KeyPress del = Special(83);
// F1 to F10 have the scan codes 59 to 68.
inline constexpr KeyPress F(int n) {
    return Special(static_cast<std::uint8_t>(58 + n));
}
}  // namespace keys

// The trap numbers of the keys that can be trapped.
namespace trap {
inline constexpr int F(int n) {  // F1 to F10
    return n;
}
inline constexpr int up = 11;
inline constexpr int left = 12;
inline constexpr int right = 13;
inline constexpr int down = 14;
}  // namespace trap

inline constexpr int firstTrap = trap::F(1);
inline constexpr int lastTrap = trap::down;

// The trap number of a key (1-14), or 0 for a key that cannot be trapped.
int TrapNumberOf(KeyPress key);

// A key that ends a typed line with "*Break*": Ctrl-C or Ctrl-Break.
inline constexpr bool IsBreakKey(KeyPress key) {
    return key == keys::ctrlC || key == keys::ctrlBreak;
}

}  // namespace trimensa
