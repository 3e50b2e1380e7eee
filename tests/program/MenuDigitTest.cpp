/*
 * Feeds scripted keys to ReadMenuDigit and checks the option returned, one refusal tone for each
 * key turned down, and an untouched first screen cell. Each case gets its own machine, so sounds
 * cannot carry over.
 */
#include "program/MenuDigit.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedMachine.h"

namespace trimensa::testing {
namespace {

bool EvenOnly(const Program&, int option) {
    return option % 2 == 0;
}

TEST(ReadMenuDigit, TakesTheFirstKeyNamingAnAvailableOptionAndBuzzesAtTheOthers) {
    // In the second case 0, a, 5, Enter, F1, Up and the minus sign are refused before 1 is taken:
    // seven tones. With EvenOnly, 9, 1, 3, 5, 7 and Escape give six before 6.
    const struct {
        const char* keys;
        int highest;
        OptionAvailable available;
        int choice;
        int refusals;
    } cases[] = {
        {"4", 4, nullptr, 4, 0},
        {"0a5{ENTER}{F1}{UP}-1", 4, nullptr, 1, 7},
        {"{KP3}", 4, nullptr, 3, 0},
        {"8", 8, nullptr, 8, 0},
        {"91357{ESC}6", 8, EvenOnly, 6, 6},
    };
    for (const auto& c : cases) {
        ScriptedMachine s(c.keys);
        EXPECT_EQ(ReadMenuDigit(s.program, c.highest, c.available), c.choice) << c.keys;
        const std::vector<Sound> sounds = s.console.speaker().takeSounds();
        EXPECT_EQ(sounds, std::vector<Sound>(c.refusals, Sound{refusalHertz, refusalTicks}))
            << c.keys;
        EXPECT_EQ(s.console.textScreen().cell(1, 1).character, ' ') << "nothing is echoed";
    }
}

}  // namespace
}  // namespace trimensa::testing
