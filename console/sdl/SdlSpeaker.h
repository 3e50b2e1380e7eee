#pragma once
// The PC speaker on the computer's audio device: the sounds the program queued play one after
// the other on the audio thread, and the program never waits for them. Without an audio device,
// or when muted, the sounds are taken and dropped.

#include <SDL.h>

#include <memory>

#include "console/Speaker.h"
#include "console/sdl/SquareWave.h"

namespace trimensa {

enum class Muted { no, yes };

class SdlSpeaker {
  public:
    explicit SdlSpeaker(Muted muted);
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // Takes the sounds the program has queued and starts playing them.
    void takeFrom(Speaker& speaker);
    // True while the device runs. It is paused a moment after the last sound has ended (so the
    // tail still in the device's buffer is heard) and an idle program does not wake the audio
    // thread; callers check back within tailMs while it runs.
    static constexpr Uint32 tailMs = 200;
    bool running();

  private:
    static void Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SquareWave> wave_;
    bool paused_ = true;
    Uint64 idleSinceMs_ = 0;  // 0 while sounds play
};

}  // namespace trimensa
