#pragma once
// The Host of the terminal front end. It presents the Console's screen through TermPainter,
// feeds key presses from ncurses to the Console, rings the bell for its sounds and lets real time
// pass. It blocks while it waits (poll on the terminal and on the signal pipe), so an idle program
// uses no processor time; while the program draws it refreshes the terminal at most about 30
// times a second.

#include <chrono>
#include <cstdint>
#include <string>

#include "console/FramePacing.h"
#include "console/Host.h"
#include "frontends/term/Curses.h"
#include "frontends/term/GraphicsDetection.h"
#include "frontends/term/LateAnswers.h"
#include "frontends/term/PendingKeys.h"
#include "frontends/term/TermPainter.h"

namespace trimensa {

class TermHost final : public Host {
  public:
    // Takes over the screen that ncurses has just set up, showing the graphics screen as the
    // detection chose (whose answers may still be coming when it was not answered in time).
    TermHost(const FrontEndOptions& options, const Detection& detection);
    ~TermHost() override;
    TermHost(const TermHost&) = delete;
    TermHost& operator=(const TermHost&) = delete;

    void waitForInput(Console& console) override;
    void takeNotice(Console& console) override;
    void pause(Console& console, int milliseconds) override;
    void drawn(Console& console) override;
    void finish(Console& console, int exitStatus) override;

    // Gives the terminal back as it was; safe to call more than once.
    void restoreTerminal();

  private:
    using Clock = std::chrono::steady_clock;

    // Waits up to timeoutMs (-1: without limit) for keys or signals and reads the keys into the
    // pending queue. A resize redraws; a request to end ends the run.
    void awaitEvents(Console& console, int timeoutMs);
    void readKeys(Console& console);
    void keepKey(CursesKey key);
    // Hands pending keys on to the program: the oldest one (a wait takes one key at a time), or
    // as many as its key buffer has room for (the program only takes notice of keys).
    void handOnOne(Console& console);
    void handOnWhileRoom(Console& console);
    void resize(Console& console);
    void present(Console& console);
    bool presentDue() const;
    void holdWhileTooSmall(Console& console);
    void ringForSounds(Console& console);
    void writeOut(const std::string& bytes);

    FrontEndOptions options_;
    TermPainter painter_;
    PendingKeys pending_;
    LateAnswers lateAnswers_;
    CellPixels cell_;  // the terminal's cells in pixels, as last known
    PixelLimit sixelLimit_;
    std::string pixelBytes_;  // what shows the pixels, written after each update
    bool keysGivenBack_;      // keys typed during the detection wait are in ncurses's queue
    Clock::time_point lastPresent_{};
    Clock::time_point polledAt_{};
    FramePacing pacing_;  // only for how often the clock is read at the lines drawn
    static constexpr std::uint64_t unpresented = UINT64_MAX;
    std::uint64_t presentedChanges_ = unpresented;  // the Console's change count last painted
    int emptyReadings_ = 0;  // polls in a row that found the terminal readable but empty
    bool restored_ = false;
};

}  // namespace trimensa
