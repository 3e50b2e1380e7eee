// The whole program driven by arbitrary key streams. The drives are temporary folders: A empty
// at first, B write-protected with the sample figures, C the current drive, D without a disk, and
// the help files in the data folder. No file may appear outside the drives (the working folder
// stays empty, the data folder and B stay as they were), no half-written file may stay behind, and
// no failure may be reported that only a fault of the program can bring.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "frontends/script/ScriptHost.h"
#include "frontends/script/Snapshot.h"
#include "fuzz/FuzzKeys.h"
#include "shell/Shell.h"
#include "tests/support/FaultReport.h"

using namespace trimensa;
namespace fs = std::filesystem;

namespace {

fs::path RootName() {
    return fs::temp_directory_path() / ("trimensa-fuzz-" + std::to_string(::getpid()));
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void Require(bool holds) {
    if (!holds)
        __builtin_trap();
}

struct Folders {
    Folders() : root(RootName()) {
        fs::create_directories(root / "work");
        for (const char* folder : {"A", "B", "C", "data"})
            fs::create_directories(root / folder);
        const fs::path samples = TRIMENSA_SOURCE_DATA_DIR;
        for (const char* name : {"CUBE.FIG", "HOUSE.FIG", "PYRAMID.FIG"})
            fs::copy_file(samples / name, root / "B" / name, fs::copy_options::overwrite_existing);
        for (const char* name : {"FUNC.HLP", "MAIN.HLP"})
            fs::copy_file(samples / name, root / "data" / name,
                          fs::copy_options::overwrite_existing);
        rootNames = Names(root);
        sampleNames = Names(root / "B");
        helpNames = Names(root / "data");
        fs::current_path(root / "work");
        std::atexit([] { fs::remove_all(RootName()); });
    }
    // The files a run may write stay few, so that listings stay quick.
    void tidy() const {
        for (const char* drive : {"A", "C"}) {
            if (Names(root / drive).size() > 40) {
                fs::remove_all(root / drive);
                fs::create_directories(root / drive);
            }
        }
    }
    fs::path root;
    std::set<std::string> rootNames, sampleNames, helpNames;
};

bool NoTemporaryFile(const fs::path& folder) {
    for (const std::string& name : Names(folder)) {
        if (name.front() == '.')
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    folders.tidy();
    DriveMap drives;
    drives.folders[0] = folders.root / "A";
    drives.folders[1] = folders.root / "B";
    drives.folders[2] = folders.root / "C";
    drives.writeProtected[1] = true;
    drives.dataFolder = folders.root / "data";
    ScriptHost host(fuzz::KeysFromBytes(data, size, 3000),
                    [](const std::string&, const Snapshot&, const Console&) {});
    Console console(drives);
    console.attach(host);
    auto program = std::make_unique<Program>(console);
    const int exitStatus = RunProgramToEnd(*program);
    Require(exitStatus == 0 || trimensa::testing::FaultReported(console).empty());
    Require(program->figure.pointCount >= 0 && program->figure.pointCount <= pointCapacity);
    Require(program->figure.lineCount >= 0 && program->figure.lineCount <= lineCapacity);
    Require(fs::is_empty(folders.root / "work"));
    Require(Names(folders.root) == folders.rootNames);
    Require(Names(folders.root / "B") == folders.sampleNames);
    Require(Names(folders.root / "data") == folders.helpNames);
    Require(NoTemporaryFile(folders.root / "A") && NoTemporaryFile(folders.root / "C"));
    return 0;
}
