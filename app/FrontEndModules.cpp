#include "app/FrontEndModules.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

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

}  // namespace

FrontEndOpening OpenFrontEndModule(const std::string& name, const std::string& what,
                                   const FrontEndOptions& options) {
    const std::string file = "trimensa-" + name + ".so";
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
    void* entry = module ? dlsym(module, openFrontEndName) : nullptr;
    if (entry == nullptr) {
        const char* error = dlerror();
        std::string_view reason = error ? error : "it is not a front end's module";
        // The loader's reason may start with the module's path, which the line names already.
        if (const std::string path = found->string() + ": "; reason.starts_with(path))
            reason.remove_prefix(path.size());
        throw ExitError(
            Concat({what, "'s module ", found->string(), " cannot be loaded: ", reason}),
            exitMisused);
    }
    FrontEndOpening opening;
    reinterpret_cast<OpenFrontEndFunction*>(entry)(options, opening);
    return opening;
}

}  // namespace trimensa
