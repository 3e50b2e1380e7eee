/*
 * Turns queued sounds into samples. The queue is a ring buffer: add writes at its end, and render
 * takes from its front through startNext whenever remaining_ has run down to 0, so one buffer can
 * hold the end of one sound and the start of the next.
 */
#include "frontends/sdl/SquareWave.h"

#include <algorithm>
#include <cmath>

namespace trimensa {

bool SquareWave::add(Sound sound) {
    if (count_ == capacity)
        return false;
    queue_[(first_ + count_) % capacity] = sound;
    ++count_;
    return true;
}

bool SquareWave::startNext() {
    while (count_ > 0) {
        const Sound sound = queue_[first_];
        first_ = (first_ + 1) % capacity;
        --count_;
        remaining_ = std::llround(sound.ticks / Speaker::ticksPerSecond * samplesPerSecond_);
        // A sound too short for one sample is skipped and the next one tried, so render gets
        // either samples to write or an empty queue.
        if (remaining_ <= 0)
            continue;
        halfPeriod_ = samplesPerSecond_ / (2.0 * sound.hertz);
        phase_ = 0;
        level_ = amplitude;
        return true;
    }
    return false;
}

void SquareWave::render(std::span<std::int16_t> samples) {
    std::size_t done = 0;
    while (done < samples.size()) {
        if (remaining_ == 0 && !startNext()) {
            std::fill(samples.begin() + static_cast<std::ptrdiff_t>(done), samples.end(), 0);
            return;
        }
        const auto run = static_cast<std::size_t>(
            std::min<std::int64_t>(remaining_, static_cast<std::int64_t>(samples.size() - done)));
        for (std::size_t i = 0; i < run; ++i) {
            samples[done + i] = level_;
            phase_ += 1;
            if (phase_ >= halfPeriod_) {
                // Keeping the remainder holds the average pitch when the half wave is no whole
                // number: at 22.05 samples the first flip comes after 23 with 0.95 carried over,
                // the next after 22.
                phase_ -= halfPeriod_;
                level_ = static_cast<std::int16_t>(-level_);
            }
        }
        done += run;
        remaining_ -= static_cast<std::int64_t>(run);
    }
}

}  // namespace trimensa
