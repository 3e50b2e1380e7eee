#pragma once
// The speaker's sound as samples: a square wave at each sound's frequency for its ticks, the
// sounds one after the other, silence when none is left. Plain C++ so the audio thread's
// callback only fills buffers; the caller guards it with the audio device's lock.

#include <array>
#include <cstdint>
#include <span>

#include "console/Speaker.h"

namespace trimensa {

class SquareWave {
  public:
    static constexpr int capacity = 128;  // sounds waiting; more are dropped, never waited for
    static constexpr std::int16_t amplitude = 6000;

    explicit SquareWave(int samplesPerSecond) : samplesPerSecond_(samplesPerSecond) {}

    // Queues a sound after the last; false when the queue is full and the sound is dropped.
    bool add(Sound sound);
    // Fills the buffer with what plays next.
    void render(std::span<std::int16_t> samples);
    bool idle() const { return count_ == 0 && remaining_ == 0; }

  private:
    bool startNext();

    int samplesPerSecond_;
    std::array<Sound, capacity> queue_{};
    int first_ = 0;
    int count_ = 0;
    std::int64_t remaining_ = 0;  // samples left of the sound playing
    double halfPeriod_ = 1;       // samples per half wave
    double phase_ = 0;            // samples into the current half wave
    std::int16_t level_ = amplitude;
};

}  // namespace trimensa
