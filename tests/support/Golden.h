#pragma once
// Recorded screens and snapshots that tests compare with. Set TRIMENSA_REWRITE_GOLDEN=1 after a
// deliberate change of what the program shows: the tests then write what they see into the
// recorded files (and pass), and `git diff` shows the change for review.

#include <filesystem>
#include <string>
#include <string_view>

#include "frontends/script/Snapshot.h"

namespace trimensa::testing {

// True when TRIMENSA_REWRITE_GOLDEN is set to 1.
bool RewritingGolden();

// The text of a recorded file beside the tests (a path below tests/), rewritten first with
// `actual` when rewriting; fails the test when the file is missing.
std::string Golden(const std::filesystem::path& relativePath, std::string_view actual);

// The screen's 25 rows as lines of text, without the blanks at their ends.
std::string ScreenText(const Snapshot& snap);

// The screen's text is the recorded one, a text file below tests/ such as
// "shell/screens/main-menu.txt"; its colours and cursor are for the test to check.
void ExpectScreen(const Snapshot& snap, const std::filesystem::path& relativePath);

}  // namespace trimensa::testing
