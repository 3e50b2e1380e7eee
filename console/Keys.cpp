/*
 * Rejects ordinary keys by their character, then maps the function keys by arithmetic and the
 * cursor keys singly.
 */
#include "console/Keys.h"

namespace trimensa {

int TrapNumberOf(KeyPress key) {
    if (key.character != 0)
        return 0;
    // Scan code 60 gives 60 - 59 + 1 = 2.
    if (key.scan >= keys::F(1).scan && key.scan <= keys::F(10).scan)
        return trap::F(key.scan - keys::F(1).scan + 1);
    if (key == keys::up)
        return trap::up;
    if (key == keys::left)
        return trap::left;
    if (key == keys::right)
        return trap::right;
    if (key == keys::down)
        return trap::down;
    return 0;
}

}  // namespace trimensa
