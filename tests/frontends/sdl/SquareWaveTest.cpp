/*
 * Checks the sound generator by rendering samples straight into memory, without an audio device.
 * Sounds are queued with add as a frequency and a length in clock ticks, and render plays them in
 * order, freeing a place in the queue as one ends.
 */
#include "frontends/sdl/SquareWave.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimensa {
namespace {

// At 18200 samples a second one clock tick is 1000 samples.
constexpr int rate = 18200;

std::vector<std::int16_t> Render(SquareWave& wave, std::size_t count, std::size_t chunk) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t done = 0; done < count; done += chunk) {
        // The last piece may be shorter than chunk, so it is cut to what is left.
        wave.render(std::span(samples).subspan(done, std::min(chunk, count - done)));
    }
    return samples;
}

int SignChanges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int changes = 0;
    // Zero counts as not positive, so silence after a high half wave adds one change.
    for (std::size_t i = from + 1; i < to; ++i)
        changes += (samples[i] > 0) != (samples[i - 1] > 0);
    return changes;
}

TEST(SquareWave, PlaysEachSoundForItsTicksAtItsPitchThenTheNextThenSilence) {
    SquareWave wave(rate);
    ASSERT_TRUE(wave.add({500, 1}));
    ASSERT_TRUE(wave.add({1000, 2}));
    const auto samples = Render(wave, 4000, 4000);
    for (std::size_t i = 0; i < 3000; ++i)
        ASSERT_NE(samples[i], 0) << i;
    for (std::size_t i = 3000; i < 4000; ++i)
        ASSERT_EQ(samples[i], 0) << i;
    // 500 Hz for 1/18.2 s is about 27.5 waves, 55 half waves; 1000 Hz for twice as long, 220.
    EXPECT_NEAR(SignChanges(samples, 0, 1000), 55, 1);
    EXPECT_NEAR(SignChanges(samples, 1000, 3000), 220, 1);
    EXPECT_TRUE(wave.idle());
}

TEST(SquareWave, IsTheSameWaveWhateverTheBufferSize) {
    SquareWave whole(rate);
    SquareWave pieces(rate);
    for (SquareWave* wave : {&whole, &pieces}) {
        wave->add({800, 4});
        wave->add({130, 0});  // no time at all: skipped
        wave->add({130, 8});
    }
    // The sounds take 4 + 8 ticks, 12000 samples, so 1000 of silence are compared too. 13000 is no
    // multiple of 37, so buffers end in the middle of half waves and of sounds.
    EXPECT_EQ(Render(whole, 13000, 13000), Render(pieces, 13000, 37));
}

TEST(SquareWave, DropsSoundsBeyondItsCapacityInsteadOfWaiting) {
    SquareWave wave(rate);
    for (int i = 0; i < SquareWave::capacity; ++i)
        ASSERT_TRUE(wave.add({440, 1}));
    EXPECT_FALSE(wave.add({440, 1}));
    Render(wave, 1000, 1000);  // one has played: room for one more
    EXPECT_TRUE(wave.add({440, 1}));
    EXPECT_FALSE(wave.idle());
}

}  // namespace
}  // namespace trimensa
