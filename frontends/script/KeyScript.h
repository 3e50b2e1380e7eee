#pragma once
// The key script language: every character is one key press (line ends are ignored), {NAME} is a
// named key, {{ a literal brace, {SNAP name} a snapshot, {# text} a comment and {NOW} presses the
// following key at the next moment the program takes notice of keys.

#include <string>
#include <string_view>
#include <vector>

#include "console/Keys.h"

namespace trimensa {

struct ScriptItem {
    enum class Kind { key, snapshot };
    Kind kind = Kind::key;
    KeyPress key;
    bool now = false;          // pressed at the next dispatch point, not only at a wait
    std::string snapshotName;  // for a snapshot
};

// Throws a KeyScriptError (ExitError) naming the unknown token and its line.
std::vector<ScriptItem> ParseKeyScript(std::string_view script);

}  // namespace trimensa
