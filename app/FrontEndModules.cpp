#include "app/FrontEndModules.h"

#include <dlfcn.h>

#include <system_error>

#include "app/DataFolder.h"
#include "console/Concat.h"
#include "console/ExitError.h"

namespace trimensa {

std::vector<std::filesystem::path> FrontEndModulePlaces(const std::string& name) {
    const std::string file = "trimensa-" + name + ".so";
    const std::filesystem::path executableFolder = ExecutableFolder();
    return {executableFolder / file,
            executableFolder.parent_path() / TRIMENSA_MODULE_FOLDER / file};
}

FrontEndOpening OpenFrontEndModule(const std::string& name, const std::string& what,
                                   const FrontEndOptions& options) {
    const std::vector<std::filesystem::path> places = FrontEndModulePlaces(name);
    std::error_code error;
    const std::filesystem::path* found = nullptr;
    for (const std::filesystem::path& place : places) {
        if (std::filesystem::is_regular_file(place, error)) {
            found = &place;
            break;
        }
    }
    if (found == nullptr)
        throw ExitError(Concat({what, "'s module ", places[0].filename().string(),
                                " is not installed beside the program (looked in ",
                                places[0].parent_path().string(), " and ",
                                places[1].parent_path().lexically_normal().string(), ")"}),
                        exitMisused);
    // Every symbol now, so that a library it needs that is missing is found here. The module
    // stays loaded to the end of the process: the host it opens runs its code until then.
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, openFrontEndName) : nullptr;
    if (entry == nullptr) {
        const char* reason = dlerror();
        throw ExitError(Concat({what, "'s module ", found->string(), " cannot be loaded: ",
                                reason ? reason : "it is not a front end's module"}),
                        exitMisused);
    }
    FrontEndOpening opening;
    reinterpret_cast<OpenFrontEndFunction*>(entry)(options, opening);
    return opening;
}

}  // namespace trimensa
