#pragma once
// Answers of the terminal that come after the wait for them at the start is over: ncurses reads
// them as keys (an escape, then "[?62;c" and so on), which would otherwise reach the program as
// typed. While answers may still come, every whole control sequence (ESC [ ... final byte) but
// those a keyboard sends, and every whole control string (ESC P, ESC ], ESC _, ESC X, ESC ^ ...
// ESC \, or BEL after ESC ]), of any parameters and length, is left out; anything else is handed
// on as read, in order.

#include <array>
#include <cstdint>
#include <cwchar>
#include <span>

namespace trimensa {

struct CursesKey {
    int status = 0;  // what get_wch returned: OK, or KEY_CODE_YES for a key code
    wint_t code = 0;
    friend bool operator==(const CursesKey&, const CursesKey&) = default;
};

class LateAnswers {
  public:
    static constexpr int longestAnswer = 64;

    // Answers may still come until this time (of the host's clock, in milliseconds).
    void expectUntil(std::int64_t ms) { untilMs_ = ms; }
    bool expecting(std::int64_t nowMs) const { return nowMs < untilMs_; }

    // A key read: the keys to hand on now (none while it may be part of an answer).
    std::span<const CursesKey> take(CursesKey key, std::int64_t nowMs);
    // The keys read for now are all read: what is held was keys after all (a sequence longer
    // than any key's is no key, and is dropped). While answers may still come, a sequence begun
    // (an escape and its introducer) is held on: its rest may come with the next keys read.
    std::span<const CursesKey> release(std::int64_t nowMs);

  private:
    enum class Step { more, answer, keys, noAnswer };
    Step follow(CursesKey key) const;  // with held_ before it
    void hold(CursesKey key);
    void pass(CursesKey key) { out_[outCount_++] = key; }
    void passHeld();

    std::int64_t untilMs_ = 0;
    std::array<CursesKey, longestAnswer> held_{};
    int heldCount_ = 0;
    bool overlong_ = false;      // more came than held_ holds: only its end is looked for
    bool stringEscape_ = false;  // a control string's last key was an escape
    std::array<CursesKey, longestAnswer + 1> out_{};
    int outCount_ = 0;
};

}  // namespace trimensa
