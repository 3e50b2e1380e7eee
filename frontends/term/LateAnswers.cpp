/*
 * Filters terminal answers that arrive late out of the key stream. take holds back keys for as
 * long as follow finds that they could be the start of an answer, drops them when the answer is
 * complete, and otherwise passes them on in their old order. release gives up waiting and hands
 * out what is held.
 */
#include "frontends/term/LateAnswers.h"

#include "frontends/term/Curses.h"

namespace trimensa {
namespace {

constexpr wint_t escape = 0x1b;

bool IsParameter(wint_t code) {
    return (code >= '0' && code <= '9') || code == ';';
}

}  // namespace

// An answer is ESC [ ? 0-9; c | ESC [ ? 0-9; S | ESC [ 0-9; t | ESC _ G ... ESC \.
LateAnswers::Step LateAnswers::follow(CursesKey key) const {
    // A key that is no plain character, such as a function key, cannot belong to an answer.
    if (key.status != OK)
        return Step::noAnswer;
    const wint_t c = key.code;
    if (heldCount_ == 0)
        return c == escape ? Step::more : Step::noAnswer;
    const wint_t introducer = held_[1].code;
    if (heldCount_ == 1)
        return c == '[' || c == '_' ? Step::more : Step::noAnswer;
    if (introducer == '_') {
        if (heldCount_ == 2)
            return c == 'G' ? Step::more : Step::noAnswer;
        // Within the kitty answer an escape must be followed by a backslash; anything else shows
        // that this was no answer.
        if (held_[heldCount_ - 1].code == escape)
            return c == '\\' ? Step::answer : Step::noAnswer;
        return Step::more;
    }
    const bool privateMarker = held_[2].code == '?';
    if (heldCount_ == 2 && c == '?')
        return Step::more;
    if (IsParameter(c))
        return Step::more;
    if (privateMarker && (c == 'c' || c == 'S'))
        return Step::answer;
    return !privateMarker && c == 't' ? Step::answer : Step::noAnswer;
}

// The result views out_, which the next call of take or release fills anew, so use it before then.
std::span<const CursesKey> LateAnswers::take(CursesKey key, std::int64_t nowMs) {
    outCount_ = 0;
    // A sequence already begun is followed to its end even when the time for answers has run out.
    if (heldCount_ == 0 && !expecting(nowMs)) {
        pass(key);
        return {out_.data(), 1};
    }
    switch (follow(key)) {
        case Step::more:
            // A sequence that fills the buffer is treated as no answer, so its keys are passed on
            // and held_ cannot overflow.
            if (heldCount_ < longestAnswer) {
                held_[heldCount_++] = key;
                break;
            }
            [[fallthrough]];
        case Step::noAnswer: {
            // An escape that breaks off one sequence may begin another: after ESC ESC the first is
            // passed on and the second held, so an answer right behind a pressed Escape is still
            // caught.
            const bool startsAnother = heldCount_ > 0 && key.status == OK && key.code == escape;
            for (int i = 0; i < heldCount_; ++i)
                pass(held_[i]);
            heldCount_ = 0;
            if (startsAnother && expecting(nowMs))
                held_[heldCount_++] = key;
            else
                pass(key);
            break;
        }
        case Step::answer:
            // The primary device attributes are asked last: after them no answer comes.
            if (held_[1].code == '[' && key.code == 'c')
                untilMs_ = 0;
            heldCount_ = 0;
            break;
    }
    return {out_.data(), static_cast<std::size_t>(outCount_)};
}

// A lone Escape looks like the start of an answer and stays held until another key comes or this
// is called.
std::span<const CursesKey> LateAnswers::release() {
    outCount_ = 0;
    for (int i = 0; i < heldCount_; ++i)
        pass(held_[i]);
    heldCount_ = 0;
    return {out_.data(), static_cast<std::size_t>(outCount_)};
}

}  // namespace trimensa
