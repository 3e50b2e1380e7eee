/*
 * Feeds script keys to the program and notes its step each time it takes notice of keys, once
 * watch has named the program.
 */
#include "tests/support/StepRecordingHost.h"

#include "console/Console.h"

namespace trimensa::testing {

void StepRecordingHost::waitForInput(Console& console) {
    while (next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::snapshot)
        ++next_;
    if (next_ == items_.size())
        throw ProgramEnd{0};
    console.pressKey(items_[next_++].key);
}

void StepRecordingHost::takeNotice(Console& console) {
    // The step is noted before a key is pressed. Once the array is full, further steps are
    // dropped.
    if (program_ && recorded_ < capacity)
        record_[recorded_++] = program_->step;
    if (next_ < items_.size() && items_[next_].now)
        console.pressKey(items_[next_++].key);
}

std::vector<Step> StepRecordingHost::dispatchSteps() const {
    return {record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(recorded_)};
}

}  // namespace trimensa::testing
