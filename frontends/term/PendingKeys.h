#pragma once
// The keys the terminal has read and the program has not yet taken, in order. The PC's own buffer
// holds only 15 keys; a paste may bring thousands at once. When this queue is full the terminal
// is not read further, so the rest wait in the terminal's own buffer: no key is ever dropped.

#include <array>

#include "console/Keys.h"

namespace trimensa {

class PendingKeys {
  public:
    static constexpr int capacity = 4096;

    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == capacity; }
    void push(KeyPress key) {
        keys_[(first_ + count_) % capacity] = key;
        ++count_;
    }
    KeyPress pop() {
        const KeyPress key = keys_[first_];
        first_ = (first_ + 1) % capacity;
        --count_;
        return key;
    }

  private:
    std::array<KeyPress, capacity> keys_{};
    int first_ = 0;
    int count_ = 0;
};

}  // namespace trimensa
