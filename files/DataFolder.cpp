/*
 * Locates the data folder and the asset reader by trying places in a fixed order. Both searches
 * start with an environment variable and then work from the folder of the running executable,
 * which is read anew on each call. The file system is asked through error codes, so a place that
 * cannot be examined is passed over instead of throwing.
 */
#include "files/DataFolder.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FirstLine.h"

namespace trimensa {
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : executable.parent_path();
}

namespace {

std::vector<std::filesystem::path> XdgDataFolders() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    // A variable that is set but empty counts as unset.
    std::string_view list = value && *value ? value : "/usr/local/share:/usr/share";
    std::vector<std::filesystem::path> folders;
    while (!list.empty()) {
        const auto colon = list.find(':');
        const auto entry = list.substr(0, colon);
        // An empty entry, as in "/a::/b", is skipped; joined with "trimensa" it would become a
        // relative path, looked up in the working folder.
        if (!entry.empty())
            folders.emplace_back(std::filesystem::path(entry) / "trimensa");
        // After the last entry there is no colon, and the emptied list ends the loop.
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return folders;
}

// A build folder names the source tree's data folder in a file beside the executable; an
// installed program has no such file, so it never looks into the tree it was built from.
std::optional<std::filesystem::path> BuildTreeDataFolder(const std::filesystem::path& folder) {
    const std::optional<std::string> path = FirstLineOfFile(folder / "trimensa-data");
    // An empty first line counts as no file, so no empty path becomes a candidate.
    if (!path || path->empty())
        return std::nullopt;
    return std::filesystem::path(*path);
}

}  // namespace

std::optional<std::filesystem::path> FindDataFolder() {
    std::vector<std::filesystem::path> candidates;
    // This only puts the named folder first; if it is no directory, the search goes on to the
    // others.
    if (const char* named = std::getenv("TRIMENSA_DATA"); named && *named)
        candidates.emplace_back(named);
    const auto executableFolder = ExecutableFolder();
    if (!executableFolder.empty()) {
        if (auto source = BuildTreeDataFolder(executableFolder))
            candidates.push_back(*source);
        // For an executable in /opt/t/bin this gives /opt/t/share/trimensa.
        candidates.push_back(executableFolder.parent_path() / "share" / "trimensa");
    }
    for (auto& folder : XdgDataFolders())
        candidates.push_back(std::move(folder));
    std::error_code error;
    for (const auto& folder : candidates) {
        if (std::filesystem::is_directory(folder, error))
            return folder;
    }
    return std::nullopt;
}

std::filesystem::path FindAssetReader() {
    constexpr const char* name = "trimensa-assimp";
    if (const char* named = std::getenv("TRIMENSA_ASSET_READER"); named && *named) {
        const std::filesystem::path given(named);
        // Unlike TRIMENSA_DATA, a named reader settles the matter: it is returned without a look
        // at whether it exists, and a relative one does not fall back to the places below.
        return given.is_absolute() ? given : std::filesystem::path{};
    }
    const auto executableFolder = ExecutableFolder();
    if (executableFolder.empty() || !executableFolder.is_absolute())
        return {};
    // From /usr/bin these are /usr/bin/trimensa-assimp and /usr/libexec/trimensa/trimensa-assimp.
    const std::filesystem::path candidates[] = {
        executableFolder / name,
        executableFolder.parent_path() / "libexec" / "trimensa" / name,
    };
    std::error_code error;
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return candidates[0];
}

}  // namespace trimensa
