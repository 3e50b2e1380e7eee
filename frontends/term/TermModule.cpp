// The terminal's module: what the program calls once it has loaded it.

#include "console/FrontEndModule.h"
#include "frontends/term/TermFrontEnd.h"

extern "C" void trimensa_open_front_end(const trimensa::FrontEndOptions& options,
                                        trimensa::FrontEndOpening& opening) {
    opening = trimensa::OpenTermFrontEnd(options);
}
