#include "frontends/sdl/EventWait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace trimensa {

EventWait::EventWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        display_ = info.info.x11.display;
}

void EventWait::wait(int timeoutMs) {
    if (display_ == nullptr) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return;
    auto* display = static_cast<Display*>(display_);
    // Events Xlib read along with a reply are taken without a wait. Nothing is flushed here: SDL
    // flushes its requests itself (a title) or waits for their replies (a frame), and XFlush
    // reads the connection once more whether or not anything is there.
    if (XEventsQueued(display, QueuedAlready) > 0) {
        pumpDue_ = true;
        return;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (poll(&connection, 1, timeoutMs) != 0)
        pumpDue_ = true;  // readable, or a signal
}

bool EventWait::take(SDL_Event& event) {
    if (display_ == nullptr)
        return SDL_PollEvent(&event) == 1;
    auto taken = [&] {
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    };
    if (taken())
        return true;
    if (!pumpDue_)
        return false;
    pumpDue_ = false;
    SDL_PumpEvents();
    return taken();
}

}  // namespace trimensa
