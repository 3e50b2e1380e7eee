#pragma once
// Waiting for the window's events. SDL's own wait, on X11, marks the window to be woken and, for
// each event it queues while it waits (a key's press, its release), sends that window a message
// over a second connection to the X server, which comes back as one more event to read: two
// requests, several reads and often one more wake-up a key. Here nothing but the display
// connection brings an event (no other thread queues one), so on X11 the wait is a poll of that
// connection once neither SDL nor Xlib holds an event already read; elsewhere it is SDL's.
// Events are taken the same way: SDL's pump reads the connection until a read comes back empty,
// and does so for every event polled, so it runs only when the wait found something to read.

#include <SDL.h>

namespace trimensa {

class EventWait {
  public:
    explicit EventWait(SDL_Window* window);

    // Returns when an event may be there to take (SDL_PollEvent), when a signal came, or after
    // timeoutMs (-1: no limit).
    void wait(int timeoutMs);
    // The next event into `event` (SDL's queue first, then what the connection brought since
    // the last wait), or false when there is none.
    bool take(SDL_Event& event);

  private:
    void* display_ = nullptr;  // the X11 display, null on another video driver
    // The connection was readable, Xlib held events or a signal came (SDL turns SIGINT and
    // SIGTERM into an event when it pumps): the next take pumps.
    bool pumpDue_ = true;
};

}  // namespace trimensa
