/*
 * Runs a fixed stream of random keys through Soak in a scratch folder, then checks that a seed
 * always gives the same keys and that their script text parses back to them, so a printed failure
 * can be replayed.
 */
#include <gtest/gtest.h>

#include "tests/support/ScriptRun.h"
#include "tests/support/Soak.h"

namespace trimensa::testing {
namespace {

TEST(Soak, FiveThousandRandomKeysBreakNoLimit) {
    ScratchFolder folder;
    const auto keys = RandomKeys(20261222, 5000);
    const SoakOutcome outcome = Soak(keys, folder.path());
    EXPECT_TRUE(outcome.ok) << outcome.problem;
    EXPECT_GT(outcome.runs, 1);
}

TEST(Soak, KeyStreamsAreReproducibleAndReplayable) {
    const auto keys = RandomKeys(7, 300);
    EXPECT_EQ(ScriptText(keys), ScriptText(RandomKeys(7, 300)));
    const auto replayed = ParseKeyScript(ScriptText(keys));
    // Fatal, because the loop below indexes both lists.
    ASSERT_EQ(replayed.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(replayed[i].key, keys[i].key) << i;
        EXPECT_EQ(replayed[i].now, keys[i].now) << i;
    }
}

}  // namespace
}  // namespace trimensa::testing
