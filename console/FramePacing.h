#pragma once
// The pace of a front end that shows the screen as pixels (the window, the page): a changed
// screen shown at most about 60 times a second, a drawing meant to be watched (the title) two
// lines to a frame, the cursor's blink, events read at most once a millisecond while the program
// runs, and the host called (and its clock read) only at every clockEvery-th dispatch point or
// line while the program runs (the terminal keeps this pace of reading too). The front end tells it
// what it did and asks it what is due, in the times of its own clock (milliseconds); the piece
// keeps no clock, so a test runs it on a made-up one.

#include <cstdint>
#include <limits>

namespace trimensa {

class Console;

class FramePacing {
  public:
    static constexpr double frameMs = 16;
    static constexpr int drawsPerFrame = 2;
    static constexpr double blinkMs = 267;  // half the cursor's blink: 16 frames of the PC's 60 Hz
    static constexpr double readMs = 1;     // events read at most this often while running
    // While the program runs, the stretch between two dispatch points is a point or a line of
    // the drawing (the longest line takes about 1.5 µs) and seldom a step without any (the
    // transform pass of 500 points, about 10 µs), so reading the clock at every 64th still reads
    // it at least every 0.2 ms and keeps a frame's deadline well within a millisecond. Reading it
    // at every one (about 2000 times a move) cost three times the move itself.
    static constexpr int clockEvery = 64;
    static constexpr double never = std::numeric_limits<double>::infinity();

    // --- What is due

    // While the program runs: whether the clock is to be read at this line drawn (if not, nothing
    // else is due either). True at every clockEvery-th call, and at the first after a wait or a
    // pause.
    bool clockDue() {
        if (--untilClock_ > 0)
            return false;
        untilClock_ = clockEvery;
        return true;
    }
    // The host takes notice at a dispatch point (and reads the clock): the next clockEvery - 1
    // pass without it (Console::skipNotices), so that a dispatch point costs next to nothing.
    static void noticeTaken(Console& console);

    // Whether the Console's change count has moved since the last showing.
    bool changed(const Console& console) const;

    // At a wait: the whole screen when it has changed, else the cursor's cell when its blink has
    // turned. `paced`: the screen no sooner than a frame after the last showing began, so that
    // a flood of keys still gets 60 frames a second; `atOnce`: as soon as it has changed.
    enum class Showing { nothing, frame, blink };
    enum class FirstFrame { paced, atOnce };
    Showing dueAtWait(const Console& console, double now, FirstFrame first) const;

    // While the program runs (dispatch points, drawing): a frame only once the program has run a
    // whole frame's time since its last wait and since the last frame ended, so a half-drawn
    // picture is seen only when the drawing is slow and a slow display cannot take all the time.
    bool frameDueWhileRunning(double now) const;

    // A line of a watched drawing was drawn: true when a frame's worth of lines has been drawn
    // since the last showing; the frame is then due at nextFrameAt().
    bool lineDrawn() { return ++drawsSinceShown_ >= drawsPerFrame; }
    double nextFrameAt() const { return shownAt_ + frameMs; }

    // Whether the events are due to be read while the program runs; if so, they count as read.
    bool readDue(double now);

    // Whether the cursor is lit: only while a line is typed, and then for blinkMs, dark for
    // blinkMs, from the last key on.
    bool cursorShown(const Console& console, double now) const;
    // How long until the blink next turns.
    double untilBlink(double now) const;

    // The earliest moment a showing at a wait or a blink falls due without an event, or never.
    double nextDue(const Console& console, double now) const;

    // --- What the front end did

    // Showed the whole screen, the cursor as given, starting at this time.
    void shown(const Console& console, bool cursor, double at);
    // Ended a frame at this time (the showing, or the browser's turn that follows it).
    void frameEnded(double at) { frameEndedAt_ = at; }
    // Showed only the cursor's cell.
    void blinked(bool cursor) { cursorWasShown_ = cursor; }
    // Handed the program a key: the cursor stays lit while typing.
    void keyPressed(double at) { blinkStart_ = at; }
    // Let the program go on after a wait or a pause.
    void wentOn(double at) {
        runningSince_ = readAt_ = at;
        untilClock_ = 1;
    }

  private:
    std::uint64_t shownChanges_ = UINT64_MAX;  // the Console's change count at the last showing
    bool cursorWasShown_ = false;
    int drawsSinceShown_ = 0;
    double shownAt_ = 0;       // when the last showing started
    double frameEndedAt_ = 0;  // when the last frame ended
    double runningSince_ = 0;  // when the program last went on after a wait or pause
    double readAt_ = 0;        // when the events were last read while running
    double blinkStart_ = 0;
    int untilClock_ = 1;  // calls of clockDue() until it is true again
};

}  // namespace trimensa
