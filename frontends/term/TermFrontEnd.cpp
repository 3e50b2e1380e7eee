#include "frontends/term/TermFrontEnd.h"

#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "frontends/term/Curses.h"
#include "frontends/term/GraphicsDetection.h"
#include "frontends/term/TermHost.h"
#include "frontends/term/TermLocale.h"
#include "frontends/term/TermSignals.h"

// After everything else: its capability macros would rewrite ordinary names.
#include <term.h>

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

// Why the terminal cannot show the program, or "" when it can: the terminfo entry is looked up
// without a byte sent to the terminal.
std::string Unusable() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return "standard input and output must be a terminal";
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == 0)
        return "TERM is not set, so the terminal's type is unknown";
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        if (error == 1)
            return std::string("this terminal (") + type + ") cannot place the cursor";
        if (error == -1)
            return "no terminal descriptions (terminfo) are installed";
        return std::string("the terminal type '") + type + "' is unknown (no terminfo entry)";
    }
    const char* cursorAddress = tigetstr("cup");
    const bool addressable = cursorAddress && cursorAddress != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    if (!addressable)
        return std::string("this terminal (") + type + ") cannot place the cursor";
    return "";
}

// Keys typed while the terminal was being asked go back to ncurses, to be read in order (its
// queue takes them last first).
void GiveBack(const std::string& keys) {
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        ungetch(static_cast<unsigned char>(*key));
}

}  // namespace

FrontEndOpening OpenTermFrontEnd(const FrontEndOptions& options) {
    if (std::string reason = Unusable(); !reason.empty())
        return {nullptr, std::move(reason)};
    ChooseUtf8Characters();
    // The handlers come first, so that ncurses keeps its own out of the way.
    if (!termsignals::Install())
        return {nullptr, "the terminal's signals cannot be watched"};
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        termsignals::Uninstall();
        return {nullptr, "the terminal cannot be set up"};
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
    // The program's screen first, so that what a terminal makes of the questions is cleared.
    doupdate();
    const Detection detection = DetectGraphics(options.graphics, STDIN_FILENO, STDOUT_FILENO);
    GiveBack(detection.keys);
    return {std::make_unique<TermHost>(options, detection), ""};
}

}  // namespace trimensa
