#include "console/Keys.h"

namespace trimensa {

int TrapNumberOf(KeyPress key) {
    if (key.character != 0)
        return 0;
    if (key.scan >= 59 && key.scan <= 68)
        return key.scan - 58;
    if (key == keys::up)
        return 11;
    if (key == keys::left)
        return 12;
    if (key == keys::right)
        return 13;
    if (key == keys::down)
        return 14;
    return 0;
}

}  // namespace trimensa
