// The whole program driven by arbitrary key streams. The drives are temporary folders, and the
// working folder must stay empty: no file may appear outside the drives.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "console/script/ScriptHost.h"
#include "fuzz/FuzzKeys.h"
#include "shell/Shell.h"

using namespace trimensa;

namespace {

struct Folders {
    Folders() {
        root = std::filesystem::temp_directory_path() /
               ("trimensa-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "work");
        for (const char* drive : {"A", "B", "C"})
            std::filesystem::create_directories(root / drive);
        std::filesystem::current_path(root / "work");
        std::atexit([] {
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("trimensa-fuzz-" + std::to_string(::getpid())));
        });
    }
    std::filesystem::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    DriveMap drives;
    drives.folders[0] = folders.root / "A";
    drives.folders[1] = folders.root / "B";
    drives.folders[2] = folders.root / "C";
    drives.writeProtected[1] = true;
    ScriptHost host(fuzz::KeysFromBytes(data, size, 3000),
                    [](const std::string&, const Snapshot&, const Console&) {});
    Console console(drives);
    console.attach(host);
    auto program = std::make_unique<Program>(console);
    try {
        RunProgram(*program);
    } catch (const ProgramEnd&) {
    }
    console.closeAllFiles();
    if (program->figure.pointCount < 0 || program->figure.pointCount > pointCapacity)
        __builtin_trap();
    if (program->figure.lineCount < 0 || program->figure.lineCount > lineCapacity)
        __builtin_trap();
    if (!std::filesystem::is_empty(folders.root / "work"))
        __builtin_trap();
    return 0;
}
