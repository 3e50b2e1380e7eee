#pragma once
// The number of the ConsoleFailure an action throws, or 0 when it throws none.

#include "text/Failure.h"

namespace trimensa::testing {

template <typename Action>
int FailureOf(Action&& action) {
    try {
        action();
    } catch (const ConsoleFailure& failed) {
        return failed.number();
    }
    return 0;
}

}  // namespace trimensa::testing
