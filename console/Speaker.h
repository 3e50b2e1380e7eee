#pragma once
// The PC speaker: beeps and tones are queued and return at once; each sound starts when the last
// has ended. The model keeps the sounds until a front end takes them to play or to record.

#include <vector>

namespace trimensa {

struct Sound {
    float hertz = 0;
    float ticks = 0;  // clock ticks of 1/18.2 s
    friend bool operator==(const Sound&, const Sound&) = default;
};

class Speaker {
  public:
    static constexpr float ticksPerSecond = 18.2f;
    static constexpr float lowestHertz = 37;

    Speaker() { pending_.reserve(64); }
    void beep() { pending_.push_back({800, 4}); }
    void tone(float hertz, float ticks);  // failure 5 below 37 Hz or for negative ticks
    void stop() { pending_.clear(); }

    // The sounds queued since the last call, oldest first.
    std::vector<Sound> takeSounds();
    bool hasSounds() const { return !pending_.empty(); }

  private:
    std::vector<Sound> pending_;
};

}  // namespace trimensa
