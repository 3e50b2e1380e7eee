/*
 * Makes the names of temporaries and journals and reads them back into kind and writer. NewName
 * and LeftoverOf share the constants below and must agree on the layout: prefix, decimal process
 * number, hyphen, random digits, ending. A name the reader refuses is passed over by TidyFolder,
 * so its file would stay.
 */
#include "storage/TemporaryNames.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>

namespace trimensa {
namespace {

constexpr std::string_view prefix = ".trimensa-";
constexpr std::string_view temporarySuffix = ".tmp";
constexpr std::string_view journalSuffix = ".old";
// Sixteen digits of four bits each use up the 64 bits of RandomBits exactly.
constexpr std::size_t randomDigits = 16;

std::uint64_t RandomBits() {
    std::uint64_t bits = 0;
    // getentropy rather than getrandom: the page's C library has only the former.
    if (::getentropy(&bits, sizeof bits) == 0)
        return bits;
    // No entropy to be had: the exclusive create still keeps the name unique.
    static std::uint64_t fallback = static_cast<std::uint64_t>(::getpid()) << 32;
    // Multiplying by an odd number modulo 2^64 maps different counts to different results, so
    // names do not repeat within a process.
    return ++fallback * 0x9E3779B97F4A7C15ull;
}

std::string NewName(std::string_view ending) {
    static const char digits[] = "0123456789abcdef";
    std::uint64_t bits = RandomBits();
    std::string random(randomDigits, '0');
    // The lowest four bits come first: bits ending in hexadecimal 2f give a name part starting
    // "f2".
    for (char& digit : random) {
        digit = digits[bits & 15];
        bits >>= 4;
    }
    return std::string(prefix) + std::to_string(::getpid()) + "-" + random + std::string(ending);
}

}  // namespace

std::string NewTemporaryName() {
    return NewName(temporarySuffix);
}

std::string NewJournalName() {
    return NewName(journalSuffix);
}

std::optional<Leftover> LeftoverOf(std::string_view name) {
    LeftoverKind kind = LeftoverKind::temporary;
    if (name.ends_with(journalSuffix)) {
        kind = LeftoverKind::journal;
        name.remove_suffix(journalSuffix.size());
    } else if (name.ends_with(temporarySuffix)) {
        name.remove_suffix(temporarySuffix.size());
    } else {
        return std::nullopt;
    }
    if (name.size() <= prefix.size() || !name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    long process = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), process);
    // The end is compared before it is read, as digits may fill the whole rest. A minus sign
    // parses, so -5 is refused here along with 0: kill() would take such numbers for process
    // groups.
    if (error != std::errc() || process <= 0 || end == name.data() + name.size() || *end != '-')
        return std::nullopt;
    const std::string_view random = name.substr(static_cast<std::size_t>(end - name.data()) + 1);
    // ".trimensa-412-00a1b2c3d4e5f607.old" is a journal of process 412; ".trimensa-412-7.tmp"
    // passes as counted, but ".trimensa-412-7.old" is refused.
    const bool fresh = random.size() == randomDigits &&
                       random.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    // Earlier versions counted their temporaries instead: those are cleaned up too.
    const bool counted = kind == LeftoverKind::temporary && !random.empty() &&
                         random.size() <= 10 &&
                         random.find_first_not_of("0123456789") == std::string_view::npos;
    if (!fresh && !counted)
        return std::nullopt;
    return Leftover{kind, process};
}

}  // namespace trimensa
