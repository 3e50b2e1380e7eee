// The terminal's module: the one function the program looks up once it has loaded it.

#include "console/FrontEndModule.h"
#include "frontends/term/TermFrontEnd.h"

extern "C" const trimensa_front_end_v1_table* trimensa_front_end_v1() {
    return trimensa::FrontEndTable<trimensa::OpenTermFrontEnd>();
}
