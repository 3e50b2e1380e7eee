// What may reach a terminal of a name or a message: every control character is shown as \xNN,
// the C1 controls both as UTF-8 characters and as raw bytes, and every other character stays.
#include <gtest/gtest.h>

#include "text/Printable.h"

namespace trimensa {
namespace {

TEST(Printable, ShowsEveryControlEscapedAndLeavesTheRest) {
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "CUBE.FIG", "CUBE.FIG"},
        {"c0", "a\x1b[2J\x07\n", "a\\x1b[2J\\x07\\x0a"},
        {"delete", "\x7f", "\\x7f"},
        {"c1AsUtf8",
         "\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"c1Raw",
         "\x9b"
         "31m",
         "\\x9b31m"},
        {"c1RawAtTheEnd", "x\x80", "x\\x80"},
        {"c1RawAfterALeadByte", "\xc3\x9b\x9b", "\xc3\x9b\\x9b"},  // Û, then a raw CSI
        {"aStrayContinuation", "\xe2\x82", "\xe2\\x82"},
        {"latin1Letters", "CAF\xc9", "CAF\xc9"},  // É of an 8-bit code page: no control
        {"utf8Letters", "CAF\xc3\x89 \xe2\x82\xac \xf0\x9f\x98\x80",
         "CAF\xc3\x89 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"noBreakSpace", "\xc2\xa0", "\xc2\xa0"},
        {"overlongC1", "\xc1\x9b", "\xc1\\x9b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.text), c.shown) << c.what;
}

}  // namespace
}  // namespace trimensa
