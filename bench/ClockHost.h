#pragma once
// A host that does what the window's host does while the program runs, without a window: called
// at the dispatch points the frame pacing leaves it (and at the lines drawn it says), it reads a
// steady clock and asks the pacing whether the events are due to be read or a frame is due to be
// shown, as SdlHost does (frontends/sdl/SdlFrontEnd.cpp). A move through it costs what the window's
// clock and pacing add to the move itself.

#include <chrono>

#include "console/FramePacing.h"
#include "console/Host.h"

namespace trimensa {

class ClockHost final : public Host {
  public:
    // A key has arrived at a wait: the program goes on.
    void wentOn();

    void waitForInput(Console& console) override;
    void takeNotice(Console& console) override;
    void pause(Console& console, int milliseconds) override;
    void drawn(Console& console) override;

    int framesDue() const { return framesDue_; }

  private:
    static double Now();
    void showWhileRunning(const Console& console, double now);

    FramePacing pacing_;
    int framesDue_ = 0;
};

}  // namespace trimensa
