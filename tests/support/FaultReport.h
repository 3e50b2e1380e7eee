#pragma once
// Failures that no input may bring, only a fault of the program (5, 7, 11, 55): whether the
// screen shows the report of one. The soak and the program fuzzer check every run with it.

#include <string>

#include "console/Console.h"

namespace trimensa::testing {

// The row that reports such a failure, or "" when there is none.
std::string FaultReported(const Console& console);

}  // namespace trimensa::testing
