/*
 * Plays the script's items in order, with next_ as the one position that waits and dispatch points
 * share. Snapshots are taken before the key they precede, and sounds gather in sounds_ until a
 * snapshot carries them off.
 */
#include "frontends/script/ScriptHost.h"

#include "console/Console.h"

namespace trimensa {

ScriptHost::ScriptHost(std::vector<ScriptItem> items, SnapshotSink sink)
    : items_(std::move(items)), sink_(std::move(sink)) {}

void ScriptHost::collectSounds(Console& console) {
    for (const Sound& sound : console.speaker().takeSounds())
        sounds_.emplace_back(sound.hertz, sound.ticks);
}

void ScriptHost::takeSnapshots(Console& console) {
    while (next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::snapshot) {
        collectSounds(console);
        // The exchange leaves sounds_ empty, so a sound is reported in one snapshot and not again
        // in the next.
        sink_(items_[next_].snapshotName, TakeSnapshot(console, std::exchange(sounds_, {})),
              console);
        ++next_;
    }
}

void ScriptHost::waitForInput(Console& console) {
    takeSnapshots(console);
    if (next_ == items_.size())
        throw ProgramEnd{0};
    console.pressKey(items_[next_++].key);
}

void ScriptHost::takeNotice(Console& console) {
    // Only a {NOW} key is pressed here; the snapshots before it are taken as it is reached.
    std::size_t ahead = next_;
    while (ahead < items_.size() && items_[ahead].kind == ScriptItem::Kind::snapshot)
        ++ahead;
    // With a snapshot and then a plain key ahead, nothing is consumed; both are left for the next
    // wait.
    if (ahead == items_.size() || !items_[ahead].now)
        return;
    takeSnapshots(console);
    console.pressKey(items_[next_++].key);
}

void ScriptHost::pause(Console& console, int) {
    collectSounds(console);
}

void ScriptHost::finish(Console& console, int) {
    collectSounds(console);
    sink_("final", TakeSnapshot(console, std::exchange(sounds_, {})), console);
}

}  // namespace trimensa
