#include "storage/TidyFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "storage/FirstLine.h"
#include "storage/InPlaceRewrite.h"
#include "storage/SystemCalls.h"
#include "storage/TemporaryNames.h"

namespace trimensa {
namespace {

// A process that has ended but is not yet reaped (a zombie) writes nothing more: only one that
// runs can still finish its temporary.
bool HasEnded(long process) {
    const std::optional<std::string> stat =
        FirstLineOfFile("/proc/" + std::to_string(process) + "/stat");
    if (!stat)
        return false;
    const std::string& line = *stat;
    const std::size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() &&
           (line[name + 2] == 'Z' || line[name + 2] == 'X');
}

bool IsAlive(long process) {
    if (::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH)
        return false;
    return !HasEnded(process);
}

}  // namespace

void TidyFolder(const std::filesystem::path& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    const int folderDescriptor = ::dirfd(entries);
    const long self = ::getpid();
    std::vector<std::string> journals;
    while (const dirent* entry = ::readdir(entries)) {
        const std::optional<Leftover> leftover = LeftoverOf(entry->d_name);
        if (!leftover)
            continue;
        // A journal tells its writer in full inside it (numbers are used again); a temporary
        // goes only when the process of its number is gone.
        const bool journal = leftover->kind == LeftoverKind::journal;
        if (!journal && (leftover->process == self || IsAlive(leftover->process)))
            continue;
        struct stat status {};
        if (::fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        if (journal) {
            journals.emplace_back(entry->d_name);  // put back once the listing is closed
        } else {
            systemcalls::UnlinkAt(folderDescriptor, entry->d_name);
        }
    }
    ::closedir(entries);
    for (const std::string& journal : journals)
        RestoreFromJournal(folder, journal);
}

}  // namespace trimensa
