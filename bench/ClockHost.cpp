#include "bench/ClockHost.h"

#include "console/Console.h"

namespace trimensa {

double ClockHost::Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void ClockHost::wentOn() {
    pacing_.wentOn(Now());
}

void ClockHost::waitForInput(Console&) {
    throw ProgramEnd{0};
}

void ClockHost::takeNotice(Console& console) {
    FramePacing::noticeTaken(console);
    const double now = Now();
    if (pacing_.readDue(now)) {
        // The window polls its events here; there are none.
    }
    showWhileRunning(console, now);
}

void ClockHost::pause(Console&, int) {}

void ClockHost::drawn(Console& console) {
    if (pacing_.clockDue())
        showWhileRunning(console, Now());
}

// The window draws the screen here; only the pacing's account of it is kept.
void ClockHost::showWhileRunning(const Console& console, double now) {
    if (pacing_.changed(console) && pacing_.frameDueWhileRunning(now)) {
        ++framesDue_;
        pacing_.shown(console, false, now);
        pacing_.frameEnded(Now());
    }
}

}  // namespace trimensa
