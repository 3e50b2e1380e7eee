// The window's module: the one function the program looks up once it has loaded it.

#include "console/FrontEndModule.h"
#include "frontends/sdl/SdlFrontEnd.h"

namespace {

trimensa::FrontEndOpening OpenWindow(const trimensa::FrontEndOptions& options) {
    trimensa::FrontEndOpening opening{trimensa::OpenSdlFrontEnd(options), ""};
    if (!opening.host)
        opening.refusal = "no display can be opened";
    return opening;
}

}  // namespace

extern "C" const trimensa_front_end_v1_table* trimensa_front_end_v1() {
    return trimensa::FrontEndTable<OpenWindow>();
}
