#pragma once
// Rows of the screen as text, without the blanks at their ends, for comparisons that read well.

#include <string>

#include "frontends/script/Snapshot.h"

namespace trimensa {
class Console;
}

namespace trimensa::testing {

std::string TrimEnd(std::string text);
// A row of a snapshot, counted from 1.
std::string Trimmed(const Snapshot& snap, int row);
// A row of the screen as it stands.
std::string Trimmed(const Console& console, int row);

}  // namespace trimensa::testing
