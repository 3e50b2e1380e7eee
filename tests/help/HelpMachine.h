#pragma once
// The help viewer on a machine of its own, as the view leaves it when F5 starts it: the ten view
// keys armed and bound, F5 held. Drive C and the data folder are fresh folders.

#include <string>
#include <string_view>

#include "help/HelpViewer.h"
#include "tests/support/ScriptedMachine.h"
#include "text/Failure.h"

namespace trimensa::testing {

inline constexpr int viewKeys[] = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14};

enum class HelpEnded { returned, failed, keysUsedUp };

class HelpMachine : public ScriptedMachine {
  public:
    explicit HelpMachine(std::string_view keys) : ScriptedMachine(keys) {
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

    int failure = 0;
};

// "LINE 1" to "LINE n", each ended by CR LF.
inline std::string NumberedLines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "LINE " + std::to_string(n) + "\r\n";
    return text;
}

}  // namespace trimensa::testing
