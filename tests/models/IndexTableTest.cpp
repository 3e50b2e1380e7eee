// The table of numbers: each value found under the number it was first entered with, through
// the table's growth and the widening of its numbers, whatever the numbers skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "models/IndexTable.h"

namespace trimensa {
namespace {

TEST(IndexTable, FindsEachValueUnderItsFirstNumberAsItGrows) {
    // The things by number, as a caller keeps them; numbers rise with gaps (lines the table is
    // not told of), past the widths the table starts with.
    std::map<std::uint32_t, std::uint64_t> things;
    IndexTable table;
    auto hashOf = [&](std::uint32_t n) { return IndexTable::Mix(things.at(n)); };
    auto findOrAdd = [&](std::uint64_t value, std::uint32_t next) {
        const std::uint32_t found = table.findOrAdd(
            IndexTable::Mix(value), next, [&](std::uint32_t n) { return things.at(n) == value; },
            hashOf);
        if (found == next)
            things[next] = value;
        return found;
    };
    std::map<std::uint64_t, std::uint32_t> first;
    std::uint32_t next = 0;
    for (std::uint64_t value = 0; value < 5000; ++value) {
        next += value % 7 == 0 ? 40'000 : 1;  // past 2^24 by the end
        first[value] = next;
        ASSERT_EQ(findOrAdd(value, next), next) << value;
    }
    for (std::uint64_t value = 0; value < 5000; value += 3)
        EXPECT_EQ(findOrAdd(value, ++next), first[value]) << value;
    EXPECT_EQ(findOrAdd(99'999, next + 1), next + 1);
}

}  // namespace
}  // namespace trimensa
