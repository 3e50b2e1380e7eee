// Front ends draw a picture only when the Console's change count has moved, so every change to
// what the screen shows must move it: here the real program runs a session of menus, typed
// lines, a view, a move and a rescale, and at every call into the host the screen (with the
// typed line's cursor) is compared with the one at the previous call.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/App.h"
#include "console/Console.h"
#include "console/ScreenImage.h"
#include "frontends/script/ScriptHost.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

struct Seen {
    ScreenImage image;
    bool typing = false;
    int row = 0;
    int column = 0;
    std::uint64_t changes = 0;
};

class WatchingHost final : public ScriptHost {
  public:
    using ScriptHost::ScriptHost;

    void waitForInput(Console& console) override {
        look(console, "a wait");
        ScriptHost::waitForInput(console);
    }
    void takeNotice(Console& console) override {
        look(console, "a dispatch point");
        ScriptHost::takeNotice(console);
    }
    void pause(Console& console, int milliseconds) override {
        look(console, "a pause");
        ScriptHost::pause(console, milliseconds);
    }
    void drawn(Console& console) override { look(console, "a drawing"); }

    int unchangedCalls = 0;  // calls at which the count stood still
    int calls = 0;

  private:
    void look(const Console& console, const char* where) {
        Seen now;
        now.typing = console.typingLine();
        DrawScreen(console, now.image, now.typing ? CursorShown::yes : CursorShown::no);
        now.row = console.textScreen().row();
        now.column = console.textScreen().column();
        now.changes = console.changes();
        ++calls;
        if (calls > 1) {
            const bool same =
                now.image.width == last_.image.width && now.image.pixels == last_.image.pixels &&
                now.typing == last_.typing && now.row == last_.row && now.column == last_.column;
            if (now.changes == last_.changes) {
                ++unchangedCalls;
                EXPECT_TRUE(same) << "the screen changed before " << where << " (call " << calls
                                  << ") but the change count stood at " << now.changes;
            }
        }
        last_ = std::move(now);
    }

    Seen last_;
};

TEST(ChangeCount, MovesWithEveryChangeToTheScreen) {
    ScratchFolder driveC;
    DriveMap drives;
    drives.folders[2] = driveC.path();
    drives.dataFolder = TRIMENSA_SOURCE_DATA_DIR;
    // Load a sample, view it, move it, ask for a scale with a wrong then a right answer (a typed
    // line over the drawing, with backspace), back to the menu, a figure typed in, the end.
    WatchingHost host(ParseKeyScript("6PYRAMID{ENTER}{ENTER}3{LEFT}{UP}{F2}x{ENTER}2{BKSP}3{ENTER}"
                                     "{F1}10{ENTER}0{ENTER}0{ENTER}Q{ENTER}Q{ENTER}8"),
                      [](const std::string&, const Snapshot&, const Console&) {});
    EXPECT_EQ(RunProgramOn(host, drives), 0);
    EXPECT_GT(host.calls, 100);
    // Waits with nothing new on the screen leave the count as it was: a front end shows nothing
    // then.
    EXPECT_GT(host.unchangedCalls, 0);
}

TEST(ChangeCount, StandsStillWhenNothingIsShownAnew) {
    ScriptHost host(ParseKeyScript("ab"),
                    [](const std::string&, const Snapshot&, const Console&) {});
    Console console;
    console.attach(host);
    console.print("X");
    const std::uint64_t before = console.changes();
    console.waitKey();
    console.pressKey(KeyPress{'c', 0});
    console.beep();
    console.dispatchPoint();
    EXPECT_EQ(console.changes(), before);
    console.setGraphicsBackground(2);  // shown once the graphics screen is
    EXPECT_NE(console.changes(), before);
}

}  // namespace
}  // namespace trimensa::testing
