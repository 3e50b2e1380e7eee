// The window's module: what the program calls once it has loaded it.

#include <SDL.h>

#include "console/FrontEndModule.h"
#include "frontends/sdl/SdlFrontEnd.h"

extern "C" void trimensa_open_front_end(const trimensa::FrontEndOptions& options,
                                        trimensa::FrontEndOpening& opening) {
    opening.host = trimensa::OpenSdlFrontEnd(options);
    if (!opening.host)
        opening.refusal = "no display can be opened";
}

extern "C" bool trimensa_show_failure(const char* line) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;  // no display: standard error is all there is
    const bool shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TRIMENSA", line, nullptr) == 0;
    SDL_Quit();
    return shown;
}
