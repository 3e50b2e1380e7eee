#pragma once
// A host that does what the window's host does while the program runs, without a window: at the
// dispatch points and lines drawn where the frame pacing says so it reads a steady clock and asks
// the pacing whether the events are due to be read or a frame is due to be shown, as SdlHost does
// (frontends/sdl/SdlFrontEnd.cpp). A move through it costs what the window's clock and pacing add
// to the move itself.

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
    std::int64_t clockMs() const override;

    int framesDue() const { return framesDue_; }

  private:
    static double Now();
    // Apart, so that a dispatch point at which the clock is not read costs a few instructions.
    [[gnu::noinline]] void noticeWhileRunning(Console& console);
    void showWhileRunning(const Console& console, double now);

    FramePacing pacing_;
    int framesDue_ = 0;
};

}  // namespace trimensa
