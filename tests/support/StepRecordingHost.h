#pragma once
// A front end that plays a key script without snapshots and without allocating, and records the
// program's step at every dispatch point (where the program takes notice of keys).

#include <array>
#include <string_view>
#include <vector>

#include "console/Host.h"
#include "frontends/script/KeyScript.h"
#include "program/Program.h"

namespace trimensa::testing {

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
