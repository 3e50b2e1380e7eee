/*
 * Feeds short scripts to ParseKeyScript and checks the ordered items it returns, then checks the
 * JSON text made from a snapshot. A script item is either a key or a snapshot; KeysOf drops the
 * snapshots so that key sequences compare as plain lists. Bad scripts are expected to throw
 * ExitError, which carries the message and the exit status.
 */
#include "frontends/script/KeyScript.h"

#include <gtest/gtest.h>

#include "frontends/script/ScriptFrontEnd.h"
#include "frontends/script/SnapshotFiles.h"

namespace trimensa {
namespace {

std::vector<KeyPress> KeysOf(const std::vector<ScriptItem>& items) {
    std::vector<KeyPress> keys;
    for (const auto& item : items) {
        if (item.kind == ScriptItem::Kind::key)
            keys.push_back(item.key);
    }
    return keys;
}

TEST(KeyScript, CharactersNamedKeysAndBraces) {
    // The line break gives no key, "{{" stands for one brace, and a closing brace outside a token
    // is itself.
    const auto items = ParseKeyScript("a{{\r\n{ENTER}{F10}{F1}{KP7}{CTRL-BREAK}»}");
    EXPECT_EQ(KeysOf(items),
              (std::vector<KeyPress>{keys::Char('a'), keys::Char('{'), keys::enter, keys::F(10),
                                     keys::F(1), keys::Char('7'), keys::ctrlBreak, keys::Char(175),
                                     keys::Char('}')}));
}

TEST(KeyScript, SnapshotsCommentsAndNow) {
    const auto items = ParseKeyScript("{# set up}{SNAP first-1}{NOW}{F2}x");
    // Three items from five pieces: the comment leaves none, and {NOW} only sets the flag of the
    // key after it.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, ScriptItem::Kind::snapshot);
    EXPECT_EQ(items[0].snapshotName, "first-1");
    EXPECT_TRUE(items[1].now);
    EXPECT_FALSE(items[2].now);
}

TEST(KeyScript, UnknownTokensNameThemselvesAndTheirLine) {
    try {
        ParseKeyScript("1\n2\n{ENTR}");
        FAIL() << "accepted";
    } catch (const ExitError& error) {
        EXPECT_EQ(error.message, "key script line 3: unknown token {ENTR}");
        EXPECT_EQ(error.exitStatus, 2);
    }
    // A slash in a snapshot name, a token left open and a character outside code page 437 are
    // refused too.
    EXPECT_THROW(ParseKeyScript("{SNAP a/b}"), ExitError);
    EXPECT_THROW(ParseKeyScript("{ENTER"), ExitError);
    EXPECT_THROW(ParseKeyScript("€"), ExitError);
}

TEST(SnapshotJson, HasTheFieldsOfTheInterface) {
    Snapshot snap;
    snap.mode = "text";
    snap.cursorRow = 21;
    snap.cursorColumn = 39;
    snap.text = {"a\"b"};
    snap.fg = {"7"};
    snap.sounds = {{800, 4}, {130, 8}};
    const std::string json = SnapshotJson(snap);
    for (const char* part :
         {"\"mode\": \"text\"", "\"cursor\": [21, 39]", "\"a\\\"b\"", "\"pixels\": null",
          "\"background\": 0", "\"sounds\": [[800, 4], [130, 8]]", "\"files_open\": 0"}) {
        EXPECT_NE(json.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace trimensa
