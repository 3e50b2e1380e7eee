/*
 * Searches the text rows of a screen snapshot from the top and returns the first that begins with
 * a known fault report.
 */
#include "tests/support/FaultReport.h"

#include <array>
#include <string_view>

#include "frontends/script/Snapshot.h"

namespace trimensa::testing {

std::string FaultReported(const Console& console) {
    // The space after each number matters: without it, 5 would also match 55 and 7 would match 70.
    static constexpr std::array<std::string_view, 8> faults = {
        "Illegal function call", "Out of memory",     "Division by zero",   "File already open",
        "SYSTEM ERROR : 5 ",     "SYSTEM ERROR : 7 ", "SYSTEM ERROR : 11 ", "SYSTEM ERROR : 55 "};
    const Snapshot screen = TakeSnapshot(console, {});
    for (int row = 1; row <= TextScreen::rows; ++row) {
        const std::string text = screen.row(row);
        for (std::string_view fault : faults) {
            if (text.rfind(fault, 0) == 0)
                return text;
        }
    }
    return "";
}

}  // namespace trimensa::testing
