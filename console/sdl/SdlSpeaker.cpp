/*
 * Plays the program's queued sounds on an SDL audio device. takeFrom moves them into the square
 * wave and starts the device, and the audio thread then draws samples through Fill. Both threads
 * use the wave, so takeFrom and running touch it only under the device lock. The device stops only
 * from running, which therefore has to be called repeatedly.
 */
#include "console/sdl/SdlSpeaker.h"

#include <span>

namespace trimensa {

SdlSpeaker::SdlSpeaker(Muted muted) {
    if (muted == Muted::yes || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlSpeaker::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the frequency may differ from the request, so the wave is built with the obtained one.
    // SDL opens the device paused, so Fill cannot run before wave_ is set.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    wave_ = std::make_unique<SquareWave>(obtained.freq);
}

SdlSpeaker::~SdlSpeaker() {
    if (device_ == 0)
        return;
    // Closing the device ends the callbacks, which use wave_, before the members are destroyed.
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
    // Taken even without a device, so that a muted program's queue is emptied too.
    const auto sounds = speaker.takeSounds();
    if (device_ == 0)
        return;
    SDL_LockAudioDevice(device_);
    for (const Sound& sound : sounds)
        wave_->add(sound);
    SDL_UnlockAudioDevice(device_);
    idleSinceMs_ = 0;
    if (paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

bool SdlSpeaker::running() {
    if (paused_)
        return false;
    SDL_LockAudioDevice(device_);
    const bool idle = wave_->idle();
    SDL_UnlockAudioDevice(device_);
    const Uint64 now = SDL_GetTicks64();
    if (!idle) {
        idleSinceMs_ = 0;
    } else if (idleSinceMs_ == 0) {
        // If idleness is first seen at 5000 ms, the first check at 5200 ms or later pauses the
        // device.
        idleSinceMs_ = now;
    } else if (now - idleSinceMs_ >= tailMs) {
        SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
        idleSinceMs_ = 0;
    }
    return !paused_;
}

}  // namespace trimensa
