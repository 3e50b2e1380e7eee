#pragma once
// A Console fed by a key script, for tests of the Console's own services.

#include <memory>
#include <string_view>

#include "console/Console.h"
#include "frontends/script/ScriptHost.h"

namespace trimensa::testing {

struct ScriptedConsole {
    explicit ScriptedConsole(std::string_view keys)
        : host(ParseKeyScript(keys), [](const std::string&, const Snapshot&, const Console&) {}) {
        console.attach(host);
    }
    // The text of a row, without the blanks at its end.
    std::string row(int r) const {
        std::string text;
        const TextScreen& screen = console.textScreen();
        for (int c = 1; c <= screen.columns(); ++c)
            text += static_cast<char>(screen.cell(r, c).character);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    ScriptHost host;
    Console console;
};

}  // namespace trimensa::testing
