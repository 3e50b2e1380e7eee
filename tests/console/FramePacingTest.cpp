// The pace of the window and the page, on a clock the test sets: frames at most once a frame's
// time, paced at a wait from the start of the last showing and while running from the end of
// the last frame, a watched drawing two lines to a frame, the cursor's blink, events read at most
// once a millisecond, the clock read at a few of the dispatch points.

#include "console/FramePacing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/Console.h"

namespace trimensa {
namespace {

using Showing = FramePacing::Showing;
using FirstFrame = FramePacing::FirstFrame;

// A front end that looks at the console while it waits for a typed line, then ends the line.
class LookingHost final : public NoInputHost {
  public:
    std::function<void(const Console&)> look;
    void waitForInput(Console& console) override {
        look(console);
        console.pressKey(keys::enter);
    }
};

TEST(FramePacing, AtAWaitAChangedScreenIsShownAFrameAfterTheLastShowingBegan) {
    Console console;
    FramePacing pacing;
    EXPECT_EQ(pacing.dueAtWait(console, 20, FirstFrame::paced), Showing::frame);  // never shown
    pacing.shown(console, false, 100);
    EXPECT_EQ(pacing.dueAtWait(console, 105, FirstFrame::paced), Showing::nothing);
    EXPECT_EQ(pacing.nextDue(console, 105), FramePacing::never);  // nothing changed
    console.print("x");
    EXPECT_TRUE(pacing.changed(console));
    EXPECT_EQ(pacing.dueAtWait(console, 105, FirstFrame::paced), Showing::nothing);
    EXPECT_EQ(pacing.dueAtWait(console, 105, FirstFrame::atOnce), Showing::frame);
    EXPECT_EQ(pacing.nextDue(console, 105), 116);
    EXPECT_EQ(pacing.dueAtWait(console, 115.5, FirstFrame::paced), Showing::nothing);
    EXPECT_EQ(pacing.dueAtWait(console, 116, FirstFrame::paced), Showing::frame);
    pacing.shown(console, false, 116);
    EXPECT_FALSE(pacing.changed(console));
}

TEST(FramePacing, WhileRunningAFrameWaitsAFramesTimeAfterTheWaitAndAfterTheLastFrameEnded) {
    FramePacing pacing;
    pacing.wentOn(1000);
    EXPECT_FALSE(pacing.frameDueWhileRunning(1015));
    EXPECT_TRUE(pacing.frameDueWhileRunning(1016));
    // A slow display: the frame shown at 1016 takes until 1050, and the program gets its frame's
    // time after that.
    Console console;
    pacing.shown(console, false, 1016);
    pacing.frameEnded(1050);
    EXPECT_FALSE(pacing.frameDueWhileRunning(1032));
    EXPECT_FALSE(pacing.frameDueWhileRunning(1065));
    EXPECT_TRUE(pacing.frameDueWhileRunning(1066));
    pacing.wentOn(1100);  // after a wait, a frame's time of running again
    EXPECT_FALSE(pacing.frameDueWhileRunning(1110));
    EXPECT_TRUE(pacing.frameDueWhileRunning(1116));
}

TEST(FramePacing, AWatchedDrawingFillsAFrameEveryTwoLines) {
    Console console;
    FramePacing pacing;
    pacing.shown(console, false, 40);
    EXPECT_FALSE(pacing.lineDrawn());
    EXPECT_TRUE(pacing.lineDrawn());
    EXPECT_EQ(pacing.nextFrameAt(), 56);
    pacing.shown(console, false, 56);
    EXPECT_FALSE(pacing.lineDrawn());
    EXPECT_TRUE(pacing.lineDrawn());
    EXPECT_EQ(pacing.nextFrameAt(), 72);
}

TEST(FramePacing, EventsAreReadAtMostOnceAMillisecondWhileRunning) {
    FramePacing pacing;
    pacing.wentOn(2000);  // read at the wait
    EXPECT_FALSE(pacing.readDue(2000));
    EXPECT_FALSE(pacing.readDue(2000.5));
    EXPECT_TRUE(pacing.readDue(2001));
    EXPECT_FALSE(pacing.readDue(2001));
    EXPECT_TRUE(pacing.readDue(2005));
}

TEST(FramePacing, AHostThatTakesNoticeIsCalledAtEveryFewDispatchPoints) {
    struct NoticeCounting : NoInputHost {
        void takeNotice(Console& console) override {
            ++notices;
            FramePacing::noticeTaken(console);
        }
        int notices = 0;
    } host;
    Console console;
    console.attach(host);
    for (int point = 0; point < 3 * FramePacing::clockEvery; ++point)
        console.dispatchPoint();
    EXPECT_EQ(host.notices, 3);
}

TEST(FramePacing, WhileRunningTheClockIsReadAtTheFirstLineThenEveryFewOnes) {
    FramePacing pacing;
    pacing.wentOn(3000);
    std::vector<int> reads;
    for (int line = 0; line < 3 * FramePacing::clockEvery; ++line) {
        if (pacing.clockDue())
            reads.push_back(line);
    }
    EXPECT_EQ(reads, (std::vector<int>{0, FramePacing::clockEvery, 2 * FramePacing::clockEvery}));
    pacing.clockDue();
    pacing.wentOn(3100);  // a wait: the next line reads it again
    EXPECT_TRUE(pacing.clockDue());
}

TEST(FramePacing, TheCursorBlinksWhileALineIsTypedLitFirstAfterEveryKey) {
    LookingHost host;
    Console console;
    console.attach(host);
    FramePacing pacing;
    EXPECT_FALSE(pacing.cursorShown(console, 0));  // no line typed
    host.look = [&](const Console& typing) {
        pacing.keyPressed(1000);
        pacing.shown(typing, pacing.cursorShown(typing, 1000), 1000);
        const struct {
            double now;
            bool lit;
            double untilBlink;
        } moments[] = {
            {1000, true, 267},  {1100, true, 167}, {1266.5, true, 0.5},
            {1267, false, 267}, {1533, false, 1},  {1534, true, 267},
        };
        for (const auto& m : moments) {
            EXPECT_EQ(pacing.cursorShown(typing, m.now), m.lit) << m.now;
            EXPECT_EQ(pacing.untilBlink(m.now), m.untilBlink) << m.now;
            EXPECT_EQ(pacing.nextDue(typing, m.now), m.now + m.untilBlink) << m.now;
        }
        EXPECT_EQ(pacing.dueAtWait(typing, 1266, FirstFrame::paced), Showing::nothing);
        EXPECT_EQ(pacing.dueAtWait(typing, 1267, FirstFrame::paced), Showing::blink);
        pacing.blinked(false);
        EXPECT_EQ(pacing.dueAtWait(typing, 1300, FirstFrame::paced), Showing::nothing);
        pacing.keyPressed(1300);  // a key lights it again at once
        EXPECT_TRUE(pacing.cursorShown(typing, 1300));
        EXPECT_EQ(pacing.dueAtWait(typing, 1300, FirstFrame::paced), Showing::blink);
    };
    console.inputText("", Question::bare);
}

}  // namespace
}  // namespace trimensa
