/*
 * Plays typed keys through the whole program and checks what the page would be told at each wait.
 * A host stands between the program and the key script: at every wait it first records the place
 * and the picture description, then hands the wait to the script, which supplies the next key. A
 * session builds host and machine, puts a small figure on drive C and runs from the main menu
 * until the program ends. The tests then read the two recorded lists.
 */
#include "frontends/web/app/PageStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/FigureFile.h"
#include "frontends/script/KeyScript.h"
#include "frontends/script/ScriptHost.h"
#include "shell/Shell.h"
#include "tests/support/Figures.h"
#include "tests/support/ScriptedMachine.h"

namespace trimensa {
namespace {

using testing::MakeFigure;
using testing::ScriptedMachine;

// Asks where the program is at every wait, as the page does, then lets the keys go on.
class NotingHost final : public Host {
  public:
    explicit NotingHost(std::string_view keys)
        : script_(ParseKeyScript(keys),
                  [](const std::string&, const Snapshot&, const Console&) {}) {}

    void waitForInput(Console& console) override {
        const std::string place(PagePlace(*program));
        // Several waits in a row at one place, as when a name is typed key by key, count once;
        // coming back to a place later adds it again.
        if (places.empty() || places.back() != place)
            places.push_back(place);
        pictures.push_back(PictureDescription(*program));
        script_.waitForInput(console);
    }
    void takeNotice(Console& console) override { script_.takeNotice(console); }
    void pause(Console& console, int milliseconds) override {
        script_.pause(console, milliseconds);
    }

    // Must be set before the first wait, which dereferences it; the host is built before the
    // machine that owns the program.
    const Program* program = nullptr;
    std::vector<std::string> places;
    std::vector<std::string> pictures;

  private:
    ScriptHost script_;
};

struct Session {
    // Declared before the machine, which is constructed with a reference to it.
    NotingHost host;
    ScriptedMachine machine{host};

    explicit Session(std::string_view keys) : host(keys) {
        host.program = &machine.program;
        machine.driveC.write(
            "BOX.FIG",
            FigureFileBytes(MakeFigure({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}}, {{1, 2}, {2, 3}})));
        machine.program.clearState();
        // ProgramEnd also arrives when the keys run out, so it is the normal end here; what was
        // noted stays for the checks.
        try {
            RunFromMainMenu(machine.program);
        } catch (const ProgramEnd&) {
        }
    }
};

// Each question the program waits at has its own place, so the page can offer the keys it takes.
TEST(PageStatus, ThePlaceFollowsTheSessionFromWaitToWait) {
    // NOSUCH is not on the drive, yet its load passes through the same "continue" wait as BOX.
    const Session session(
        "6{ENTER}BOX{ENTER}{ENTER}3{F2}U{ENTER}{F3}R{ENTER}30{ENTER}{F6}R{ENTER}{F5}3{ENTER}{F1}"
        "2{ENTER}1{ENTER}{ENTER}4{ENTER}5{ENTER}COPY{ENTER}{ENTER}7{ENTER}C{ENTER}"
        "{ENTER}6{ENTER}NOSUCH{ENTER}{ENTER}1Q{ENTER}Q{ENTER}");
    EXPECT_EQ(
        session.host.places,
        (std::vector<std::string>{
            "menu",    "load", "continue", "menu", "view",     "scale", "view",      "turn",
            "angle",   "view", "unit",     "view", "help",     "view",  "menu",      "edit",
            "listing", "edit", "menu",     "save", "continue", "menu",  "directory", "continue",
            "menu",    "load", "continue", "menu", "points",   "lines", "menu"}));
}

TEST(PageStatus, TheGraphicsScreenIsToldByNameCountsScaleAndTurn) {
    const Session session("6{ENTER}BOX{ENTER}{ENTER}3{F2}U{ENTER}{F3}L{ENTER}12.5{ENTER}{F1}");
    const std::vector<std::string>& pictures = session.host.pictures;
    // The text screen is not described; the view is, before and after the turn.
    EXPECT_EQ(pictures.front(), "");
    // Searched for rather than indexed, since pictures holds one entry per wait, repeats included.
    EXPECT_NE(std::find(pictures.begin(), pictures.end(),
                        "BOX.FIG: 3 points, 2 lines, scale 3, not turned yet"),
              pictures.end());
    EXPECT_NE(std::find(pictures.begin(), pictures.end(),
                        "BOX.FIG: 3 points, 2 lines, scale 3.5, last turn L 12.5 degrees"),
              pictures.end());

    // A second program on the same console, given its figure directly, so no file name is known;
    // one point also tests the singular.
    Program typed(session.machine.console);
    typed.figure = MakeFigure({{0, 0, 0}}, {});
    typed.console.selectGraphicsScreen();
    EXPECT_EQ(PictureDescription(typed),
              "A figure not saved yet: 1 point, 0 lines, scale 3, "
              "not turned yet");
}

}  // namespace
}  // namespace trimensa
