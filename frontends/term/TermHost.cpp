#include "frontends/term/TermHost.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/ScreenText.h"
#include "frontends/term/TermKeys.h"
#include "frontends/term/TermSignals.h"

namespace trimensa {
namespace {

constexpr auto presentInterval = std::chrono::milliseconds(33);
constexpr int emptyReadingsOfAClosedTerminal = 10;

// The host that owns the terminal, for the last resort of an exception nobody caught.
TermHost* activeHost = nullptr;
std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void RestoreAndTerminate() {
    if (activeHost)
        activeHost->restoreTerminal();
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

}  // namespace

namespace {

// How long answers the terminal did not give in time may still come.
constexpr std::int64_t lateAnswersMs = 5000;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The terminal's cells in pixels where it tells its size in pixels; else the one known.
CellPixels CellOfWindow(CellPixels known) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return known;
    const TerminalPlace place =
        FindTerminalPlace(size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel);
    return place.windowCell.width > 0 ? BoundedCell(place.windowCell) : known;
}

}  // namespace

TermHost::TermHost(const FrontEndOptions& options, const Detection& detection)
    : options_(options),
      painter_(options.stretch ? PictureShape::stretched : PictureShape::fourByThree,
               detection.choice.kind),
      cell_(detection.choice.cell),
      sixelLimit_(detection.choice.sixelLimit),
      keysGivenBack_(!detection.keys.empty()) {
    painter_.start();
    painter_.setCell(cell_, sixelLimit_);
    if (detection.unanswered)
        lateAnswers_.expectUntil(NowMs() + lateAnswersMs);
    activeHost = this;
    previousTerminate = std::set_terminate(RestoreAndTerminate);
}

TermHost::~TermHost() {
    restoreTerminal();
}

void TermHost::restoreTerminal() {
    if (restored_)
        return;
    restored_ = true;
    std::string goodbye;
    painter_.appendGoodbye(goodbye);
    writeOut(goodbye);
    endwin();
    // No delscreen: it takes back the output buffer ncurses gave standard output, and the final
    // text is printed through it after this.
    termsignals::Uninstall();
    if (activeHost == this) {
        activeHost = nullptr;
        std::set_terminate(previousTerminate);
    }
}

// --- Host

// While pasted keys are pending the screen is shown only as often as the terminal is refreshed
// anyway; once they are used up it is shown before the wait.
void TermHost::waitForInput(Console& console) {
    holdWhileTooSmall(console);
    if (pending_.empty() || presentDue())
        present(console);
    awaitEvents(console, pending_.empty() ? -1 : 0);
    while (pending_.empty())
        awaitEvents(console, -1);
    handOnOne(console);
    holdWhileTooSmall(console);
}

void TermHost::takeNotice(Console& console) {
    // A drawing has a dispatch point between every two lines: this host is called at some of
    // them (FramePacing::noticeTaken), the terminal asked at most once a millisecond.
    FramePacing::noticeTaken(console);
    const Clock::time_point now = Clock::now();
    if (now - polledAt_ >= std::chrono::milliseconds(1)) {
        polledAt_ = now;
        awaitEvents(console, 0);
    }
    handOnWhileRoom(console);
    if (now - lastPresent_ >= presentInterval)
        present(console);
    holdWhileTooSmall(console);
}

void TermHost::pause(Console& console, int milliseconds) {
    holdWhileTooSmall(console);
    present(console);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return;
        awaitEvents(console, static_cast<int>(left));
        handOnWhileRoom(console);
        holdWhileTooSmall(console);
    }
}

void TermHost::drawn(Console& console) {
    if (!pacing_.clockDue() || !presentDue())
        return;
    awaitEvents(console, 0);
    handOnWhileRoom(console);
    present(console);
    holdWhileTooSmall(console);
}

void TermHost::finish(Console& console, int exitStatus) {
    (void)exitStatus;
    if (restored_)
        return;
    ringForSounds(console);
    restoreTerminal();
    // The same form as the window prints: blank rows between written ones kept.
    std::fputs(ScreenText(console.textScreen(), BlankRows::kept).c_str(), stdout);
    std::fflush(stdout);
}

// --- Events

void TermHost::awaitEvents(Console& console, int timeoutMs) {
    // Keys given back to ncurses at the start are in its queue, not readable on the terminal.
    if (keysGivenBack_) {
        keysGivenBack_ = false;
        readKeys(console);
        if (!pending_.empty())
            timeoutMs = 0;
    }
    // With the queue full the terminal is left unread (and unwatched, or poll would not wait).
    std::array<pollfd, 2> watched = {{{pending_.full() ? -1 : STDIN_FILENO, POLLIN, 0},
                                      {termsignals::WakeDescriptor(), POLLIN, 0}}};
    const int ready = poll(watched.data(), watched.size(), timeoutMs);
    if (ready < 0 && errno != EINTR)
        throw ProgramEnd{1};
    if (ready > 0 && watched[1].revents)
        termsignals::DrainWake();
    if (const int signal = termsignals::EndingSignal())
        throw ProgramEnd{128 + signal};
    if (termsignals::TakeResize())
        resize(console);
    if (ready <= 0 || watched[0].revents == 0)
        return;
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        throw ProgramEnd{128 + SIGHUP};  // the terminal has gone away
    // A terminal that stays readable with nothing to read has gone away too; once may be a race
    // with another reader.
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) {
        if (++emptyReadings_ == emptyReadingsOfAClosedTerminal)
            throw ProgramEnd{128 + SIGHUP};
    } else {
        emptyReadings_ = 0;
    }
    readKeys(console);
}

void TermHost::readKeys(Console& console) {
    wint_t code = 0;
    const std::int64_t now = NowMs();
    for (int status; !pending_.full() && (status = wget_wch(stdscr, &code)) != ERR;) {
        if (status == KEY_CODE_YES && code == KEY_RESIZE) {
            resize(console);
            continue;
        }
        for (const CursesKey key : lateAnswers_.take({status, code}, now))
            keepKey(key);
    }
    for (const CursesKey key : lateAnswers_.release(now))
        keepKey(key);
}

// With the queue full a key still held back by the late answers is dropped: it comes only after
// a paste of thousands of keys, while answers are still expected.
void TermHost::keepKey(CursesKey key) {
    if (pending_.full())
        return;
    if (const auto pressed = KeyFromCurses(key.status, key.code))
        pending_.push(*pressed);
}

void TermHost::handOnOne(Console& console) {
    if (pending_.empty())
        return;
    console.pressKey(pending_.pop());
}

void TermHost::handOnWhileRoom(Console& console) {
    while (!pending_.empty() && !console.keyboard().bufferFull())
        handOnOne(console);
}

void TermHost::resize(Console& console) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
    }
    cell_ = CellOfWindow(cell_);
    painter_.setCell(cell_, sixelLimit_);
    clearok(curscr, TRUE);
    painter_.screenCleared();
    presentedChanges_ = unpresented;
    present(console);
}

void TermHost::holdWhileTooSmall(Console& console) {
    if (TermPainter::fits())
        return;
    present(console);
    while (!TermPainter::fits())
        awaitEvents(console, -1);
    present(console);
}

// --- Output

bool TermHost::presentDue() const {
    return Clock::now() - lastPresent_ >= presentInterval;
}

void TermHost::present(Console& console) {
    ringForSounds(console);
    // Only a changed screen is painted: the terminal blinks its own cursor.
    if (console.changes() != presentedChanges_) {
        painter_.paint(console);
        wnoutrefresh(stdscr);
        doupdate();
        pixelBytes_.clear();
        painter_.appendPixels(console, pixelBytes_);
        writeOut(pixelBytes_);
        presentedChanges_ = console.changes();
    }
    lastPresent_ = Clock::now();
}

// Straight to the terminal, after what ncurses has written (doupdate flushes its own).
void TermHost::writeOut(const std::string& bytes) {
    std::string_view left = bytes;
    while (!left.empty()) {
        const ssize_t written = write(STDOUT_FILENO, left.data(), left.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;  // the terminal has gone; the next read tells
        left.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TermHost::ringForSounds(Console& console) {
    Speaker& speaker = console.speaker();
    if (!speaker.hasSounds())
        return;
    speaker.takeSounds();
    if (!options_.mute)
        beep();
}

}  // namespace trimensa
