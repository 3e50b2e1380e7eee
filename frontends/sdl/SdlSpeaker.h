#pragma once
// The PC speaker on the computer's audio device: the sounds the program queued play one after
// the other on the audio thread, and the program never waits for them. Without an audio device,
// or when muted, the sounds are taken and dropped.

#include <SDL.h>

#include <memory>

#include "console/Speaker.h"
#include "frontends/sdl/SquareWave.h"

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

  private:
    static void Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SquareWave> wave_;
};

}  // namespace trimensa
