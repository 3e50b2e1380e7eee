#pragma once
// Other code, run between the iterations of a cold benchmark, so that the measured piece finds
// the caches and the branch predictor as a window's redraw does after the rest of a frame's work
// (events, the showing, the display's library): its data out of the caches, its branches and
// its code forgotten. The same run for every cold benchmark, so their ratio compares like with
// like.

#include <cstdint>
#include <vector>

namespace trimensa {

class Evictor {
  public:
    Evictor();
    // Touches every cache line of a buffer larger than the caches near the core, then calls a
    // thousand small functions, each with branches of its own, in a shuffled order on shuffled
    // data: more code than the instruction cache holds and more branches than the predictor
    // keeps.
    void run();

  private:
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint16_t> order_;
    std::uint32_t seed_ = 12345;
    std::uint32_t sink_ = 0;
};

}  // namespace trimensa
