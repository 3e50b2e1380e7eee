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
    // Requests still buffered (a title, the last frame) go out before the wait, and events Xlib
    // read along with a reply are taken without one.
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0)
        return;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, timeoutMs);
}

}  // namespace trimensa
