// Placeholder until the scripted front end lands.
#include "console/script/ScriptFrontEnd.h"

namespace trimensa {

std::unique_ptr<Host> OpenScriptFrontEnd(std::string_view, const std::filesystem::path&) {
    throw KeyScriptError("scripted runs are not available yet");
}

}  // namespace trimensa
