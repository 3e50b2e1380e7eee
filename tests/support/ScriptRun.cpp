#include "tests/support/ScriptRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "frontends/script/ScriptHost.h"
#include "frontends/script/SnapshotFiles.h"

namespace trimensa::testing {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("trimensa-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempFolder::write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempFolder::read(const std::string& name) const {
    return FileBytes(path_ / name);
}

const Snapshot& FindSnapshot(const std::map<std::string, Snapshot>& snaps,
                             const std::string& name) {
    static const Snapshot missing;
    const auto found = snaps.find(name);
    if (found == snaps.end()) {
        ADD_FAILURE() << "no snapshot named '" << name << "'";
        return missing;
    }
    return found->second;
}

const Snapshot& ScriptResult::snap(const std::string& name) const {
    return FindSnapshot(snaps, name);
}

ScriptResult RunScript(std::string_view keys, const ScriptOptions& options) {
    TempFolder driveC;
    DriveMap drives;
    drives.folders[2] = driveC.path();
    for (const auto& [letter, folder] : options.drives)
        drives.folders.at(letter - 'A') = folder;
    for (char letter : options.writeProtected)
        drives.writeProtected.at(letter - 'A') = true;
    drives.dataFolder = options.dataFolder;
    drives.fileSystem = options.fileSystem;

    ScriptResult result;
    auto sink = [&](const std::string& name, const Snapshot& snapshot, const Console& console) {
        result.snaps[name] = snapshot;
        if (options.dumpFolder)
            WriteSnapshotFiles(*options.dumpFolder, name, snapshot, console);
    };
    ScriptHost host(ParseKeyScript(keys), sink);
    result.exitStatus = RunProgramOn(host, drives);
    return result;
}

}  // namespace trimensa::testing
