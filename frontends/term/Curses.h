#pragma once
// ncurses with wide characters and without its function-like macros (clear(), move(), ...),
// which would rewrite member calls of the same names.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <curses.h>
