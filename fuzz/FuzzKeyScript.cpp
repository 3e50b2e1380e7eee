// The key-script parser: any bytes either parse or give a KeyScriptError naming a line.
#include <string_view>

#include "frontends/script/KeyScript.h"
#include "frontends/script/ScriptFrontEnd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto items =
            trimensa::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const auto& item : items) {
            if (item.kind == trimensa::ScriptItem::Kind::snapshot && item.snapshotName.empty())
                __builtin_trap();
        }
    } catch (const trimensa::ExitError& error) {
        if (std::string_view(error.message).find("line ") == std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}
