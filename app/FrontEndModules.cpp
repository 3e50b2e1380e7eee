#include "app/FrontEndModules.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/Console.h"
#include "files/DataFolder.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

// Where a module may be, in the order looked; none when the executable's folder is unknown (a
// module is never looked for in the working folder).
std::vector<std::filesystem::path> FrontEndModulePlaces(const std::string& file) {
    const std::filesystem::path executableFolder = ExecutableFolder();
    if (executableFolder.empty())
        return {};
    return {executableFolder / file,
            (executableFolder.parent_path() / TRIMENSA_MODULE_FOLDER / file).lexically_normal()};
}

// The front end a module opened, as the program's Host: each call goes through the module's
// table, and a run the module ends comes back as ProgramEnd.
class ModuleHost final : public Host {
  public:
    ModuleHost(const trimensa_front_end_v1_table& table, trimensa_front_end* frontEnd)
        : table_(table), frontEnd_(frontEnd) {}
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;
    ~ModuleHost() override { table_.close(frontEnd_); }

    void waitForInput(Console& console) override {
        endWhenEnded(table_.wait_for_input(frontEnd_, handle(console), &ending_));
    }
    void takeNotice(Console& console) override {
        endWhenEnded(table_.take_notice(frontEnd_, handle(console), &ending_));
    }
    void pause(Console& console, int milliseconds) override {
        endWhenEnded(table_.pause(frontEnd_, handle(console), milliseconds, &ending_));
    }
    void drawn(Console& console) override {
        endWhenEnded(table_.drawn(frontEnd_, handle(console), &ending_));
    }
    void finish(Console& console, int exitStatus) override {
        endWhenEnded(table_.finish(frontEnd_, handle(console), exitStatus, &ending_));
    }

  private:
    static trimensa_console* handle(Console& console) {
        return reinterpret_cast<trimensa_console*>(&console);
    }
    // As the host's own code would have ended: the run's end, or a failure main reports.
    void endWhenEnded(int returned) const {
        if (returned == trimensa_front_end_ended)
            throw ProgramEnd{ending_.exit_status};
        if (returned == trimensa_front_end_failed)
            throw std::runtime_error(ending_.failure);
        if (returned == trimensa_front_end_out_of_memory)
            throw std::bad_alloc();
    }

    const trimensa_front_end_v1_table& table_;
    trimensa_front_end* frontEnd_;
    trimensa_front_end_ending ending_ = {0, ""};
};

// A module of another build: the Console's code it holds need not match this program's.
ExitError OtherBuild(const std::string& what, const std::filesystem::path& module) {
    return ExitError(Concat({what, "'s module ", module.string(),
                             " was built for another TRIMENSA build; install the program and its "
                             "modules from one build"}),
                     exitMisused);
}

// The loader's reason that names a symbol of the program's own: a module of an older build,
// which took the Console's code from the program.
bool NamesOwnSymbol(std::string_view reason) {
    return reason.find("undefined symbol: _ZN8trimensa") != std::string_view::npos;
}

}  // namespace

// The table of the module of `frontEnd`, found, loaded and of this build; otherwise an ExitError.
const trimensa_front_end_v1_table& LoadedTable(const ModuleFrontEnd& frontEnd) {
    const std::string what = frontEnd.what;
    const std::string file = Concat({"trimensa-", frontEnd.name, ".so"});
    const std::vector<std::filesystem::path> places = FrontEndModulePlaces(file);
    std::error_code unreadable;
    const auto found = std::find_if(places.begin(), places.end(), [&](const auto& place) {
        return std::filesystem::is_regular_file(place, unreadable);
    });
    if (found == places.end()) {
        std::string folders;
        for (const std::filesystem::path& place : places)
            folders +=
                Concat({folders.empty() ? " (looked in " : " and ", place.parent_path().string()});
        throw ExitError(Concat({what, "'s module ", file, " is not installed beside the program",
                                folders, folders.empty() ? "" : ")"}),
                        exitMisused);
    }
    // Every symbol now, so that a library it needs that is missing is found here. The module
    // stays loaded to the end of the process: the host it opens runs its code until then.
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, TRIMENSA_FRONT_END_ENTRY) : nullptr;
    if (entry == nullptr) {
        const char* error = dlerror();
        std::string_view reason = error ? error : "it is not a front end's module";
        if (NamesOwnSymbol(reason) || (module && dlsym(module, "trimensa_open_front_end")))
            throw OtherBuild(what, *found);
        // The loader's reason may start with the module's path, which the line names already.
        if (const std::string path = found->string() + ": "; reason.starts_with(path))
            reason.remove_prefix(path.size());
        throw ExitError(
            Concat({what, "'s module ", found->string(), " cannot be loaded: ", reason}),
            exitMisused);
    }
    const trimensa_front_end_v1_table* table =
        reinterpret_cast<trimensa_front_end_v1_function*>(entry)();
    if (table == nullptr || table->interface_version != TRIMENSA_FRONT_END_INTERFACE ||
        table->build_id == nullptr || std::strcmp(table->build_id, trimensa_build_id) != 0)
        throw OtherBuild(what, *found);
    return *table;
}

FrontEndOpening OpenFrontEndModule(const ModuleFrontEnd& frontEnd, const FrontEndOptions& options) {
    const trimensa_front_end_v1_table* table = &LoadedTable(frontEnd);
    const trimensa_front_end_options chosen = {options.mute, options.stretch,
                                               static_cast<int>(options.graphics)};
    const char* refusal = "";
    trimensa_front_end* opened = table->open(&chosen, &refusal);
    FrontEndOpening opening;
    if (opened == nullptr)
        opening.refusal = refusal;
    else
        opening.host = std::make_unique<ModuleHost>(*table, opened);
    return opening;
}

bool ShowFailureThroughModule(const ModuleFrontEnd& frontEnd, const std::string& line) {
    try {
        const trimensa_front_end_v1_table& table = LoadedTable(frontEnd);
        return table.show_failure && table.show_failure(line.c_str()) == 1;
    } catch (const ExitError&) {
        return false;  // no module to show it: standard error has it
    }
}

}  // namespace trimensa
