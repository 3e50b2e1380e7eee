#pragma once
// Helpers for the viewer's tests: figures written down in a line, scripted runs that start at the
// main menu with a prepared program, and a quiet front end that records where the program stood
// at every dispatch point.

#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/script/KeyScript.h"
#include "program/Program.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {

struct Point3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

Figure MakeFigure(std::initializer_list<Point3> points,
                  std::initializer_list<std::pair<int, int>> lines);

// What a scripted view run leaves: the snapshots, and the figure and view as they ended.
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

// A front end that plays a key script without snapshots and without allocating, and records the
// program's step at every dispatch point (where the program takes notice of keys).
class StepRecordingHost : public Host {
  public:
    static constexpr std::size_t capacity = 4096;

    explicit StepRecordingHost(std::string_view keys) : items_(ParseKeyScript(keys)) {}
    void watch(const Program& program) { program_ = &program; }

    void waitForInput(Console& console) override;
    void takeNotice(Console& console) override;
    void pause(Console&, int) override {}

    // The steps of the dispatch points since the last clear.
    std::vector<Step> dispatchSteps() const;
    void clearRecord() { recorded_ = 0; }
    bool keysLeft() const { return next_ < items_.size(); }

  private:
    std::vector<ScriptItem> items_;
    std::size_t next_ = 0;
    const Program* program_ = nullptr;
    std::array<Step, capacity> record_{};
    std::size_t recorded_ = 0;
};

}  // namespace trimensa::testing
