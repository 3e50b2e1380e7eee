// Typed lines with their fields: any keys either give fields of the asked kinds or end the run.
#include <cmath>

#include "console/Console.h"
#include "frontends/script/ScriptHost.h"
#include "fuzz/FuzzKeys.h"

using namespace trimensa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // The first byte chooses the fields: up to three, each text, single or whole.
    const int count = 1 + data[0] % 3;
    std::array<InputField, 3> fields;
    for (int i = 0; i < count; ++i)
        fields[i].kind = static_cast<FieldKind>((data[0] >> (2 + 2 * i)) % 3);
    ScriptHost host(fuzz::KeysFromBytes(data + 1, size - 1, 4000),
                    [](const std::string&, const Snapshot&, const Console&) {});
    Console console;
    console.attach(host);
    if (data[0] & 0x80)
        console.selectGraphicsScreen();
    try {
        for (;;) {
            console.input("PROMPT", data[0] & 0x40 ? Question::marked : Question::bare,
                          std::span(fields).first(count));
            for (int i = 0; i < count; ++i) {
                if (fields[i].text.size() > Console::maxLineLength)
                    __builtin_trap();
                if (fields[i].kind == FieldKind::single && !std::isfinite(fields[i].number))
                    __builtin_trap();
            }
        }
    } catch (const ProgramEnd&) {
    }
    return 0;
}
