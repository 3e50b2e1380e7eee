// What a terminal sends while its answers are awaited, read by both readers (the one of the
// start's wait and the late one through the keys): any bytes either become answers or keys,
// none is lost that is no escape sequence, and no answer outgrows its bounds.
#include <algorithm>
#include <cstdint>
#include <string>

#include "frontends/term/Curses.h"
#include "frontends/term/LateAnswers.h"
#include "frontends/term/TerminalAnswers.h"

using namespace trimensa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The first byte chooses the pieces the bytes come in.
    const std::size_t piece = 1 + data[0] % 64;
    AnswerReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        reader.feed(std::string_view(bytes).substr(at, piece));
    reader.finish();
    // Keys are only ever the bytes as they came: never more of them.
    if (reader.keys().size() > bytes.size())
        __builtin_trap();
    if (bytes.find('\x1b') == std::string::npos && reader.keys() != bytes)
        __builtin_trap();
    const TerminalAnswers& answers = reader.answers();
    if (answers.cell.width < 0 || answers.cell.height < 0)
        __builtin_trap();

    LateAnswers late;
    late.expectUntil(1000);
    std::size_t passed = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const CursesKey key{OK, static_cast<wint_t>(static_cast<unsigned char>(bytes[i]))};
        const std::int64_t now = data[0] & 0x80 ? static_cast<std::int64_t>(i) : 0;
        passed += late.take(key, now).size();
    }
    passed += late.release(1000).size();
    if (passed > bytes.size())
        __builtin_trap();
    return 0;
}
