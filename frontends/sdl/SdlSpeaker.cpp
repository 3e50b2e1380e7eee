/*
 * Plays the queued sounds through an SDL audio device, whose callback pulls samples from the
 * shared square wave. A device_ of 0 means silence, and both the destructor and takeFrom test it
 * before touching the device.
 */
#include "frontends/sdl/SdlSpeaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <span>

namespace trimensa {
namespace {

// While the sound system is looked for, its libraries' complaints about a missing card would land
// on the terminal the program was started from; a machine without sound simply runs silent.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nothing = open("/dev/null", O_WRONLY);
        // Redirect only if the old descriptor was saved, since it could not be restored otherwise.
        if (saved_ >= 0 && nothing >= 0)
            dup2(nothing, STDERR_FILENO);
        if (nothing >= 0)
            close(nothing);
    }
    ~QuietStandardError() {
        if (saved_ < 0)
            return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

  private:
    int saved_;
};

}  // namespace

SdlSpeaker::SdlSpeaker(Muted muted) {
    if (muted == Muted::yes)
        return;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlSpeaker::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the frequency may differ from the request, so Fill can rely on 16-bit mono and the wave
    // takes the obtained rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device opens paused; the wave must exist before it is started, because Fill dereferences
    // it.
    wave_ = std::make_unique<SquareWave>(obtained.freq);
    SDL_PauseAudioDevice(device_, 0);  // silence until a sound comes
}

SdlSpeaker::~SdlSpeaker() {
    if (device_ == 0)
        return;
    // Closing ends the callbacks before the wave_ member is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Fill(void* self, Uint8* stream, int bytes) {
    auto* speaker = static_cast<SdlSpeaker*>(self);
    speaker->wave_->render(
        std::span(reinterpret_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t)));
}

void SdlSpeaker::takeFrom(Speaker& speaker) {
    if (!speaker.hasSounds())
        return;
    // Taken even without a device, so that the queue does not grow.
    const auto sounds = speaker.takeSounds();
    if (device_ == 0)
        return;
    // The lock keeps Fill from running while the wave is changed.
    SDL_LockAudioDevice(device_);
    for (const Sound& sound : sounds)
        wave_->add(sound);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace trimensa
