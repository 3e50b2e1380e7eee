#include "storage/TidyFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "storage/InPlaceRewrite.h"
#include "storage/SystemCalls.h"
#include "storage/TemporaryNames.h"

namespace trimensa {
namespace {

bool IsAlive(long process) {
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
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
