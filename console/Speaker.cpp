/*
 * Checks and queues tones, and hands the whole queue to the caller, leaving an empty one.
 */
#include "console/Speaker.h"

#include "text/Failure.h"

namespace trimensa {

void Speaker::tone(float hertz, float ticks) {
    // The ranges are negated so that NaN, which fails every comparison, is refused too.
    if (!(hertz >= lowestHertz && hertz <= 32767) || !(ticks >= 0 && ticks <= 65535)) {
        throw ConsoleFailure(failure::illegalFunctionCall);
    }
    pending_.push_back({hertz, ticks});
}

std::vector<Sound> Speaker::takeSounds() {
    std::vector<Sound> sounds;
    sounds.swap(pending_);
    pending_.reserve(64);
    return sounds;
}

}  // namespace trimensa
