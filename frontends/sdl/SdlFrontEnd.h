#pragma once
// The window front end: the screen in a resizable window, the keyboard, the speaker on the
// audio device, and real time.

#include <memory>

#include "console/Host.h"

namespace trimensa {

// Null when no display can be opened (no video driver, or no window can be created).
std::unique_ptr<Host> OpenSdlFrontEnd(const FrontEndOptions& options);

}  // namespace trimensa
