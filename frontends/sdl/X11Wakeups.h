#pragma once
// SDL wakes its own event wait by sending a message to the window over a second X connection.
// When the window is closed, that message can reach the X server after the window is gone; Xlib
// then reports BadWindow when the connection is closed at the end, and its default handler ends
// the process with status 1. This forgives exactly that error and hands every other one on.

namespace trimensa {

// Call before SDL starts its video, so that SDL keeps this handler as the one it restores.
void ForgiveWakeupsToClosedWindows();

}  // namespace trimensa
