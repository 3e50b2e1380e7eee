/*
 * Puts in an Xlib error handler that swallows BadWindow from a send-event request and passes other
 * errors to the handler it replaced.
 */
#include "frontends/sdl/X11Wakeups.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace trimensa {
namespace {

XErrorHandler previousHandler = nullptr;

int ForgiveSendToGoneWindow(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void ForgiveWakeupsToClosedWindows() {
    XErrorHandler replaced = XSetErrorHandler(ForgiveSendToGoneWindow);
    // On a second call Xlib returns this same handler; storing it would make it call itself
    // without end.
    if (replaced != ForgiveSendToGoneWindow)
        previousHandler = replaced;
}

}  // namespace trimensa
