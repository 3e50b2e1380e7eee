// The window's module: the one function the program looks up once it has loaded it, whose table
// also shows why the program cannot start in a message box.

#include <SDL.h>

#include "console/FrontEndModule.h"
#include "frontends/sdl/SdlFrontEnd.h"

namespace {

trimensa::FrontEndOpening OpenWindow(const trimensa::FrontEndOptions& options) {
    trimensa::FrontEndOpening opening{trimensa::OpenSdlFrontEnd(options), ""};
    if (!opening.host)
        opening.refusal = "no display can be opened";
    return opening;
}

// Why the program cannot start, in a message box, until its button is pressed.
bool ShowMessageBox(const char* line) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;  // no display: standard error is all there is
    const bool shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TRIMENSA", line, nullptr) == 0;
    SDL_Quit();
    return shown;
}

}  // namespace

extern "C" const trimensa_front_end_v1_table* trimensa_front_end_v1() {
    return trimensa::FrontEndTable<OpenWindow, ShowMessageBox>();
}
