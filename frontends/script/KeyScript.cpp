/*
 * Turns the text of a key script into key presses and snapshots, in script order. ParseKeyScript
 * walks the text once: it skips line ends, makes a plain character the key of its code page 437
 * byte, and takes a brace as the start of a token. The line number is kept along the way for Fail,
 * which throws, so a script with a mistake yields no list at all.
 */
#include "frontends/script/KeyScript.h"

#include <array>
#include <utility>

#include "frontends/script/ScriptFrontEnd.h"
#include "text/Cp437.h"

namespace trimensa {
namespace {

struct NamedKey {
    std::string_view name;
    KeyPress key;
};

// The size must match the rows: a spare entry would have an empty name and so match the token {}.
// Names match exactly, so {enter} is unknown.
constexpr std::array<NamedKey, 16> namedKeys = {{
    {"ENTER", keys::enter},
    {"ESC", keys::escape},
    {"BKSP", keys::backspace},
    {"TAB", keys::tab},
    {"DEL", keys::del},
    {"UP", keys::up},
    {"DOWN", keys::down},
    {"LEFT", keys::left},
    {"RIGHT", keys::right},
    {"HOME", keys::home},
    {"END", keys::end},
    {"PGUP", keys::pageUp},
    {"PGDN", keys::pageDown},
    {"INS", keys::insert},
    {"CTRL-C", keys::ctrlC},
    {"CTRL-BREAK", keys::ctrlBreak},
}};

// The name becomes part of a file name, so a point or a slash is refused and cannot lead out of
// the snapshot folder.
bool IsSnapshotName(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// The key a token names, if it names one: the table above, F1-F10 and KP0-KP9.
bool NamedKeyOf(std::string_view token, KeyPress& key) {
    for (const NamedKey& named : namedKeys) {
        if (named.name == token) {
            key = named.key;
            return true;
        }
    }
    // F1 to F9 take a single digit and F10 is matched whole, so F0, F01 and F11 name no key.
    if (token.size() >= 2 && token[0] == 'F') {
        const std::string_view number = token.substr(1);
        if (number == "10") {
            key = keys::F(10);
            return true;
        }
        if (number.size() == 1 && number[0] >= '1' && number[0] <= '9') {
            key = keys::F(number[0] - '0');
            return true;
        }
    }
    // KP7 gives the same key press as the character 7.
    if (token.size() == 3 && token.substr(0, 2) == "KP" && token[2] >= '0' && token[2] <= '9') {
        key = keys::Char(static_cast<std::uint8_t>(token[2]));
        return true;
    }
    return false;
}

// Callers read on as if the tested value were there, which holds only because this never returns.
[[noreturn]] void Fail(std::string_view what, int line) {
    throw KeyScriptError("key script line " + std::to_string(line) + ": " + std::string(what));
}

}  // namespace

std::vector<ScriptItem> ParseKeyScript(std::string_view script) {
    std::vector<ScriptItem> items;
    bool nowPending = false;
    int line = 1;
    // The exchange uses up a pending {NOW} on one key. A snapshot between {NOW} and the key does
    // not use it up, and a {NOW} after the last key has no effect.
    auto addKey = [&](KeyPress key) {
        ScriptItem item;
        item.key = key;
        item.now = std::exchange(nowPending, false);
        items.push_back(item);
    };
    std::size_t at = 0;
    while (at < script.size()) {
        const char c = script[at];
        if (c == '\n' || c == '\r') {
            // Only the line feed counts, so a CR LF pair is one line.
            if (c == '\n')
                ++line;
            ++at;
            continue;
        }
        if (c != '{') {
            // DecodeUtf8 moves `at` past the character, which is why this branch does not advance
            // it.
            const char32_t character = DecodeUtf8(script, at);
            const auto byte = UnicodeToCp437(character);
            if (!byte) {
                std::string shown;
                AppendUtf8(shown, character);
                Fail("no key types the character '" + shown + "'", line);
            }
            addKey(keys::Char(*byte));
            continue;
        }
        if (at + 1 < script.size() && script[at + 1] == '{') {
            addKey(keys::Char('{'));
            at += 2;
            continue;
        }
        // The first closing brace ends the token, so a comment cannot contain one.
        const std::size_t close = script.find('}', at);
        if (close == std::string_view::npos)
            Fail("unclosed '{'", line);
        const std::string_view token = script.substr(at + 1, close - at - 1);
        // The jump to `close` passes over line feeds inside the token, so they are counted here.
        // An error in the token then names the line it ends on.
        for (char t : token)
            line += t == '\n';
        at = close + 1;
        KeyPress key;
        if (!token.empty() && token[0] == '#')
            continue;
        if (token == "NOW") {
            nowPending = true;
        } else if (token.substr(0, 5) == "SNAP ") {
            const std::string_view name = token.substr(5);
            if (!IsSnapshotName(name))
                Fail("bad snapshot name in {" + std::string(token) + "}", line);
            ScriptItem item;
            item.kind = ScriptItem::Kind::snapshot;
            item.snapshotName = std::string(name);
            items.push_back(std::move(item));
        } else if (NamedKeyOf(token, key)) {
            addKey(key);
        } else {
            Fail("unknown token {" + std::string(token) + "}", line);
        }
    }
    return items;
}

}  // namespace trimensa
