#include "frontends/term/TermFrontEnd.h"

#include <unistd.h>

#include <initializer_list>
#include <string>

#include "frontends/term/Curses.h"
#include "frontends/term/TermHost.h"
#include "frontends/term/TermLocale.h"
#include "frontends/term/TermSignals.h"

namespace trimensa {
namespace {

constexpr int escapeDelayMs = 25;

// What the terminal needs to come back from the program's screen, for a signal handler that
// cannot call ncurses.
std::string EmergencyReset() {
    std::string sequence;
    for (const char* capability : {"rmcup", "rmkx", "sgr0", "cnorm"}) {
        const char* text = tigetstr(capability);
        if (text && text != reinterpret_cast<const char*>(-1))
            sequence += text;
    }
    return sequence;
}

}  // namespace

std::unique_ptr<Host> OpenTermFrontEnd(const FrontEndOptions& options) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return nullptr;
    ChooseUtf8Characters();
    // The handlers come first, so that ncurses keeps its own out of the way.
    if (!termsignals::Install())
        return nullptr;
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        termsignals::Uninstall();
        return nullptr;
    }
    set_term(screen);
    raw();  // Ctrl-C is a key the program decides about, not a signal
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(escapeDelayMs);
    termsignals::SetEmergencyReset(EmergencyReset());
    return std::make_unique<TermHost>(options);
}

}  // namespace trimensa
