/*
 * Sorts each key press into a request for a command or a key in a ring buffer. A request passes
 * from the queue through takeRequest, which holds its key, to endCommand or arm, which release the
 * key and queue a press made meanwhile.
 */
#include "console/Keyboard.h"

namespace trimensa {

void Keyboard::press(KeyPress key) {
    // Whatever key comes next ends the wait, even one that is not Enter.
    if (awaitingConfirmingEnter_) {
        awaitingConfirmingEnter_ = false;
        if (key == keys::enter)
            return;
    }
    const int trap = TrapNumberOf(key);
    if (trap != 0 && trapsActive_ && traps_[trap].armed) {
        Trap& t = traps_[trap];
        if (t.held) {
            t.pressedWhileHeld = true;
        } else if (!t.waiting) {
            enqueue(trap);
        }
        return;
    }
    if (count_ == bufferCapacity)
        return;
    buffer_[(first_ + count_) % bufferCapacity] = key;
    ++count_;
}

// Needs hasKey() to be true, as an empty buffer is not checked for here.
KeyPress Keyboard::takeKey() {
    const KeyPress key = buffer_[first_];
    first_ = (first_ + 1) % bufferCapacity;
    --count_;
    return key;
}

void Keyboard::swallowConfirmingEnter() {
    awaitingConfirmingEnter_ = count_ == 0;
    if (count_ > 0 && buffer_[first_] == keys::enter) {
        first_ = (first_ + 1) % bufferCapacity;
        --count_;
    }
}

void Keyboard::arm(int trap) {
    Trap& t = traps_[trap];
    t.armed = true;
    if (t.held) {
        t.held = false;
        if (t.pressedWhileHeld) {
            t.pressedWhileHeld = false;
            enqueue(trap);
        }
    }
}

void Keyboard::bind(int trap) {
    traps_[trap].bound = true;
}

void Keyboard::clearTraps() {
    traps_ = {};
    queueLength_ = 0;
}

void Keyboard::setTrapsActive(bool active) {
    trapsActive_ = active;
    if (active)
        return;
    // A held key stays held, so the running command's endCommand still releases it.
    for (Trap& t : traps_) {
        t.waiting = false;
        t.pressedWhileHeld = false;
    }
    queueLength_ = 0;
}

std::optional<int> Keyboard::takeRequest() {
    if (recoveryActive_ || queueLength_ == 0)
        return std::nullopt;
    const int trap = queue_[0];
    for (int i = 1; i < queueLength_; ++i)
        queue_[i - 1] = queue_[i];
    --queueLength_;
    Trap& t = traps_[trap];
    t.waiting = false;
    // An unbound trap's request is used up; those behind it wait for the next call.
    if (!t.bound)
        return std::nullopt;
    t.held = true;
    return trap;
}

void Keyboard::endCommand(int trap) {
    Trap& t = traps_[trap];
    // The command may have armed its own trap again, which already released the key.
    if (!t.held)
        return;
    t.held = false;
    if (t.pressedWhileHeld) {
        t.pressedWhileHeld = false;
        enqueue(trap);
    }
}

void Keyboard::enqueue(int trap) {
    if (traps_[trap].waiting)
        return;
    // One entry per trap at most, so the queue cannot outgrow its 14 places.
    traps_[trap].waiting = true;
    queue_[queueLength_++] = static_cast<std::uint8_t>(trap);
}

}  // namespace trimensa
