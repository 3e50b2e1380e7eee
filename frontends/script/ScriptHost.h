#pragma once
// The host that plays a key script: it delivers one key each time the program waits for input
// (a {NOW} key already at the next dispatch point), takes the snapshots as the script reaches
// them, lets time pass without waiting, and ends the run when the keys are used up.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/Host.h"
#include "frontends/script/KeyScript.h"
#include "frontends/script/Snapshot.h"

namespace trimensa {

// Where the snapshots go: files, or memory in tests. The console is the machine as it stands, for
// a picture of the screen.
using SnapshotSink =
    std::function<void(const std::string& name, const Snapshot& snapshot, const Console& console)>;

class ScriptHost : public Host {
  public:
    ScriptHost(std::vector<ScriptItem> items, SnapshotSink sink);

    void waitForInput(Console& console) override;
    void takeNotice(Console& console) override;
    void pause(Console& console, int milliseconds) override;
    void finish(Console& console, int exitStatus) override;

  private:
    void collectSounds(Console& console);
    void takeSnapshots(Console& console);  // those that stand before the next key

    std::vector<ScriptItem> items_;
    std::size_t next_ = 0;
    SnapshotSink sink_;
    std::vector<std::pair<float, float>> sounds_;
};

}  // namespace trimensa
