#pragma once
// Waiting for the window's events. SDL's own wait, on X11, marks the window to be woken and, for
// each event it queues while it waits (a key's press, its release), sends that window a message
// over a second connection to the X server, which comes back as one more event to read: two
// requests, several reads and often one more wake-up a key. Here nothing but the display
// connection brings an event (no other thread queues one), so on X11 the wait is a poll of that
// connection once neither SDL nor Xlib holds an event already read; elsewhere it is SDL's.

#include <SDL.h>

namespace trimensa {

class EventWait {
  public:
    explicit EventWait(SDL_Window* window);

    // Returns when an event may be there to take (SDL_PollEvent), when a signal came, or after
    // timeoutMs (-1: no limit).
    void wait(int timeoutMs);

  private:
    void* display_ = nullptr;  // the X11 display, null on another video driver
};

}  // namespace trimensa
