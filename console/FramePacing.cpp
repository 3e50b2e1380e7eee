/*
 * Works out what a front end should show next and when, from stored times and the Console's change
 * count. Nothing here draws or reads a clock: the queries compare the `now` they are given with
 * what shown() and the header's small setters recorded. A changed screen therefore stays due until
 * shown() is called.
 */
#include "console/FramePacing.h"

#include <algorithm>

#include "console/Console.h"

namespace trimensa {

bool FramePacing::changed(const Console& console) const {
    return console.changes() != shownChanges_;
}

FramePacing::Showing FramePacing::dueAtWait(const Console& console, double now,
                                            FirstFrame first) const {
    if (changed(console)) {
        return first == FirstFrame::atOnce || now >= nextFrameAt() ? Showing::frame
                                                                   : Showing::nothing;
    }
    return cursorShown(console, now) != cursorWasShown_ ? Showing::blink : Showing::nothing;
}

bool FramePacing::frameDueWhileRunning(double now) const {
    return now >= runningSince_ + frameMs && now >= frameEndedAt_ + frameMs;
}

bool FramePacing::readDue(double now) {
    if (now < readAt_ + readMs)
        return false;
    // Counting from this read rather than from the missed deadline keeps a late call from causing
    // a burst of reads.
    readAt_ = now;
    return true;
}

bool FramePacing::cursorShown(const Console& console, double now) const {
    if (!console.typingLine())
        return false;
    // An even count of half-blinks is lit: 300 ms after the key gives 1, dark; 600 ms gives 2,
    // lit.
    return static_cast<long long>((now - blinkStart_) / blinkMs) % 2 == 0;
}

double FramePacing::untilBlink(double now) const {
    const double into = now - blinkStart_;
    return blinkMs - (into - blinkMs * static_cast<double>(static_cast<long long>(into / blinkMs)));
}

double FramePacing::nextDue(const Console& console, double now) const {
    double due = never;
    if (changed(console))
        due = nextFrameAt();
    if (console.typingLine())
        due = std::min(due, now + untilBlink(now));
    return due;
}

void FramePacing::noticeTaken(Console& console) {
    console.skipNotices(clockEvery - 1);
}

void FramePacing::shown(const Console& console, bool cursor, double at) {
    shownChanges_ = console.changes();
    cursorWasShown_ = cursor;
    shownAt_ = at;
    drawsSinceShown_ = 0;
}

}  // namespace trimensa
