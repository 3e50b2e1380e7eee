#pragma once
// The keyboard: a small buffer of ordinary key presses, and the key traps that turn presses of
// armed keys into requests for commands. A request waits in a first-in-first-out queue (each key
// at most once) until the program offers a dispatch point; while its command runs the key is
// held, and a press meanwhile makes it wait until the command ends.

#include <array>
#include <cstdint>
#include <optional>

#include "console/Keys.h"

namespace trimensa {

class Keyboard {
  public:
    static constexpr int bufferCapacity = 15;  // as the PC's: further presses are lost

    // A key press from the front end: a request if its trap is armed and traps are active, else a
    // key in the buffer.
    void press(KeyPress key);

    bool hasKey() const { return count_ > 0; }
    bool bufferFull() const { return count_ == bufferCapacity; }
    KeyPress takeKey();
    void discardKeys() { count_ = 0; }

    // The Enter that confirms a key just taken (the menu's option digit) belongs to it: the
    // next key after it is dropped when it is Enter, however long after the digit it comes. It
    // is looked at in the buffer now, or when it is pressed.
    void swallowConfirmingEnter();

    // Key traps.
    void arm(int trap);   // arming a held key releases it (queued now if pressed meanwhile)
    void bind(int trap);  // a trap starts commands only once bound
    void clearTraps();    // disarms all, forgets bindings, drops every request

    // Outside the view the trapped keys are ordinary keys; leaving it drops waiting requests.
    void setTrapsActive(bool active);
    bool trapsActive() const { return trapsActive_; }

    // While a failure is being handled no request is started.
    void setRecoveryActive(bool active) { recoveryActive_ = active; }

    // At a dispatch point: the oldest waiting request, whose key is now held.
    std::optional<int> takeRequest();
    // The command of a held key has ended: the key is released, and queued if pressed meanwhile.
    void endCommand(int trap);

    bool hasRequest() const { return !recoveryActive_ && queueLength_ > 0; }
    bool isArmed(int trap) const { return traps_[trap].armed; }
    bool isHeld(int trap) const { return traps_[trap].held; }

  private:
    struct Trap {
        bool armed = false;
        bool bound = false;
        bool held = false;
        bool waiting = false;           // in the request queue
        bool pressedWhileHeld = false;  // queued when its command ends
    };
    void enqueue(int trap);

    std::array<KeyPress, bufferCapacity> buffer_{};
    int first_ = 0;
    bool awaitingConfirmingEnter_ = false;
    int count_ = 0;
    std::array<Trap, lastTrap + 1> traps_{};
    std::array<std::uint8_t, lastTrap> queue_{};
    int queueLength_ = 0;
    bool trapsActive_ = false;
    bool recoveryActive_ = false;
};

}  // namespace trimensa
