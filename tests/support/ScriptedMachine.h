#pragma once
// A program on a console fed by a key script, for tests that call the program's parts directly:
// drive C and the data folder are fresh folders, the snapshots are kept in memory.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "frontends/script/ScriptHost.h"
#include "program/Program.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {

class ScriptedMachine {
  public:
    explicit ScriptedMachine(std::string_view keys = "");
    // The same machine fed by another front end, which must outlive it.
    explicit ScriptedMachine(Host& frontEnd);
    ScriptedMachine(const ScriptedMachine&) = delete;
    ScriptedMachine& operator=(const ScriptedMachine&) = delete;

    // A row of the screen as it stands, without its trailing blanks.
    std::string row(int r) const;
    const Snapshot& snap(const std::string& name) const { return FindSnapshot(snaps, name); }

    ScratchFolder driveC;
    ScratchFolder data;
    std::map<std::string, Snapshot> snaps;
    ScriptHost host;

  private:
    std::unique_ptr<Console> console_;
    std::unique_ptr<Program> program_;

  public:
    Console& console;
    Program& program;
};

// What a scripted run from the menu leaves: the snapshots, and the figure and view as they ended.
struct ViewRun {
    ScriptResult script;
    Figure figure;
    ViewState view;
    ProjectedTable projected;
    const Snapshot& snap(const std::string& name) const { return script.snap(name); }
    const Snapshot& final() const { return script.final(); }
};

// Runs a key script from the main menu (no title screen) after `prepare` has set up the program
// on its start values, with the real menu, view and error handler.
ViewRun RunFromMenu(std::string_view keys, const std::function<void(Program&)>& prepare);
ViewRun RunFromMenu(std::string_view keys, const Figure& figure);

}  // namespace trimensa::testing
