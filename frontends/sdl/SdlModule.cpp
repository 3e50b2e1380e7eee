// The window's module: what the program calls once it has loaded it.

#include "console/FrontEndModule.h"
#include "frontends/sdl/SdlFrontEnd.h"

extern "C" void trimensa_open_front_end(const trimensa::FrontEndOptions& options,
                                        trimensa::FrontEndOpening& opening) {
    opening.host = trimensa::OpenSdlFrontEnd(options);
    if (!opening.host)
        opening.refusal = "no display can be opened";
}
