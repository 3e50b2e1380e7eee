#pragma once
// The help viewer on a program of its own, as the view leaves it when F5 starts it: the ten view
// keys armed and bound, F5 held. Drive C and the data folder are fresh folders.

#include <map>
#include <string>
#include <string_view>

#include "console/Failure.h"
#include "frontends/script/ScriptHost.h"
#include "help/HelpViewer.h"
#include "program/Program.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {

inline constexpr int viewKeys[] = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14};

enum class HelpEnded { returned, failed, keysUsedUp };

class HelpMachine {
  public:
    explicit HelpMachine(std::string_view keys)
        : host(ParseKeyScript(keys), [this](const std::string& name, const Snapshot& snap,
                                            const Console&) { snaps[name] = snap; }),
          console(Map()),
          program(console) {
        console.attach(host);
        Keyboard& keyboard = console.keyboard();
        keyboard.setTrapsActive(true);
        for (int key : viewKeys) {
            keyboard.arm(key);
            keyboard.bind(key);
        }
        console.pressKey(keys::F(5));
        keyboard.takeRequest();
    }

    HelpEnded Run() {
        try {
            HelpViewer(program);
            return HelpEnded::returned;
        } catch (const ConsoleFailure& failed) {
            failure = failed.number();
            return HelpEnded::failed;
        } catch (const ProgramEnd&) {
            return HelpEnded::keysUsedUp;
        }
    }

    const Snapshot& snap(const std::string& name) const { return FindSnapshot(snaps, name); }

    TempFolder driveC;
    TempFolder data;
    std::map<std::string, Snapshot> snaps;
    ScriptHost host;
    Console console;
    Program program;
    int failure = 0;

  private:
    DriveMap Map() const {
        DriveMap map;
        map.folders[2] = driveC.path();
        map.dataFolder = data.path();
        return map;
    }
};

// "LINE 1" to "LINE n", each ended by CR LF.
inline std::string NumberedLines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "LINE " + std::to_string(n) + "\r\n";
    return text;
}

}  // namespace trimensa::testing
