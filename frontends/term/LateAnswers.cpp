/*
 * Sorts the keys read into answers, which are dropped, and real keys, which go on. take asks
 * follow what the new key makes of those held, then holds, drops or passes them; release settles
 * what is left. Both start out_ afresh and return a view of it, so the result must be used before
 * the next call.
 */
#include "frontends/term/LateAnswers.h"

#include <string_view>

#include "frontends/term/Curses.h"

namespace trimensa {
namespace {

constexpr wint_t escape = 0x1b;

bool IsParameter(wint_t code) {
    return (code >= '0' && code <= '9') || code == ';';
}

bool IsIntroducer(wint_t code) {
    // The cast keeps only the low byte, so without this limit U+015B would pass for '[' (0x5b).
    return code < 0x80 &&
           std::string_view("[P]_X^").find(static_cast<char>(code)) != std::string_view::npos;
}

bool IsKeyFinal(wint_t code) {
    return code < 0x80 && std::string_view("ABCDEFGHPQRSZ~").find(static_cast<char>(code)) !=
                              std::string_view::npos;
}

}  // namespace

LateAnswers::Step LateAnswers::follow(CursesKey key) const {
    if (key.status != OK)
        return Step::noAnswer;
    const wint_t c = key.code;
    if (heldCount_ == 0)
        return c == escape ? Step::more : Step::noAnswer;
    if (heldCount_ == 1)
        return IsIntroducer(c) ? Step::more : Step::noAnswer;
    const wint_t introducer = held_[1].code;
    if (introducer != '[') {
        if (stringEscape_)
            return c == '\\' ? Step::answer : Step::noAnswer;
        return c == '\a' && introducer == ']' ? Step::answer : Step::more;
    }
    if (c >= 0x20 && c <= 0x3f)
        return Step::more;
    if (c < 0x40 || c > 0x7e)
        return Step::noAnswer;
    // The final byte: a key's sequence is digits and ';' before one of the keys' final bytes.
    if (overlong_ || !IsKeyFinal(c))
        return Step::answer;
    // ESC [ 1 ; 5 C is a key, but in ESC [ ? 2 S the '?' makes an answer, although S can end a key
    // too.
    for (int i = 2; i < heldCount_; ++i) {
        if (!IsParameter(held_[i].code))
            return Step::answer;
    }
    return Step::keys;
}

void LateAnswers::hold(CursesKey key) {
    if (heldCount_ < longestAnswer)
        held_[heldCount_++] = key;
    else
        overlong_ = true;
    if (heldCount_ > 2 && held_[1].code != '[')
        stringEscape_ = key.status == OK && key.code == escape;
}

void LateAnswers::passHeld() {
    // held_ has only the first 64 keys of an overlong sequence, so passing them would hand on a
    // fragment.
    if (!overlong_) {
        for (int i = 0; i < heldCount_; ++i)
            pass(held_[i]);
    }
    heldCount_ = 0;
    overlong_ = false;
    stringEscape_ = false;
}

std::span<const CursesKey> LateAnswers::take(CursesKey key, std::int64_t nowMs) {
    outCount_ = 0;
    if (heldCount_ == 0 && !expecting(nowMs)) {
        pass(key);
        return {out_.data(), 1};
    }
    switch (follow(key)) {
        case Step::more:
            hold(key);
            break;
        case Step::keys:
            passHeld();
            pass(key);
            break;
        case Step::noAnswer: {
            // A control string broken off by another sequence was no key either.
            const bool brokenString = heldCount_ > 1 && held_[1].code != '[' && stringEscape_;
            const bool startsAnother = heldCount_ > 0 && key.status == OK && key.code == escape;
            if (brokenString)
                overlong_ = true;
            passHeld();
            // The escape that broke the string may begin a new sequence, so key is judged again
            // behind it. With one key held brokenString is false, so this recurses only once.
            if (brokenString && expecting(nowMs)) {
                hold({OK, escape});
                return take(key, nowMs);
            }
            if (startsAnother && expecting(nowMs))
                hold(key);
            else
                pass(key);
            break;
        }
        case Step::answer:
            // The primary device attributes are asked last: after them no answer comes.
            if (held_[1].code == '[' && key.code == 'c' && heldCount_ > 2 && held_[2].code == '?')
                untilMs_ = 0;
            heldCount_ = 0;
            overlong_ = false;
            stringEscape_ = false;
            break;
    }
    return {out_.data(), static_cast<std::size_t>(outCount_)};
}

std::span<const CursesKey> LateAnswers::release(std::int64_t nowMs) {
    outCount_ = 0;
    // A lone escape is let go even while answers are expected, or the Esc key would wait for
    // another key.
    if (expecting(nowMs) && heldCount_ > 1)
        return {};
    passHeld();
    return {out_.data(), static_cast<std::size_t>(outCount_)};
}

}  // namespace trimensa
