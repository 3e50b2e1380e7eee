/*
 * Passes the file-writing calls on to the host, each announced first to an optional watcher held
 * in one atomic pointer. Since the watcher runs before the call, a process ended inside it leaves
 * the disk as the calls before it made it, and errno afterwards is the host's own. The two write
 * loops add what a bare call lacks: they go on after short writes and interruptions.
 */
#include "storage/SystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace trimensa::systemcalls {
namespace {

std::atomic<Watcher> watcher{nullptr};

void Told() noexcept {
    if (const Watcher watching = watcher.load(std::memory_order_relaxed))
        watching();
}

}  // namespace

void Watch(Watcher newWatcher) noexcept {
    watcher.store(newWatcher, std::memory_order_relaxed);
}

int Open(const char* path, int flags, mode_t rights) noexcept {
    Told();
    return ::open(path, flags, rights);
}

// Not repeated after EINTR: Linux has by then released the descriptor, and its number may already
// belong to another file.
int Close(int descriptor) noexcept {
    Told();
    return ::close(descriptor);
}

int WriteAll(int descriptor, const void* bytes, std::size_t size) noexcept {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        // Told on each pass, so a write done in pieces gives the watcher a moment between them.
        Told();
        const ssize_t written = ::write(descriptor, next, size);
        if (written < 0) {
            // Interrupted before a byte was written: pointer and size still stand, so the same
            // call is made again.
            if (errno == EINTR)
                continue;
            return -1;
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int WriteAllAt(int descriptor, const void* bytes, std::size_t size, off_t offset) noexcept {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        Told();
        const ssize_t written = ::pwrite(descriptor, next, size, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        next += written;
        // pwrite leaves the descriptor's own position alone, so the offset must move along with
        // the pointer: after 4096 of 10000 bytes at offset 0, the next call writes 5904 at 4096.
        offset += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int Truncate(int descriptor, off_t size) noexcept {
    Told();
    return ::ftruncate(descriptor, size);
}

int Sync(int descriptor) noexcept {
    Told();
    return ::fsync(descriptor);
}

int Rename(const char* from, const char* to) noexcept {
    Told();
    return std::rename(from, to);
}

int Unlink(const char* path) noexcept {
    Told();
    return ::unlink(path);
}

int UnlinkAt(int folder, const char* name) noexcept {
    Told();
    return ::unlinkat(folder, name, 0);
}

int ChangeOwner(int descriptor, uid_t owner, gid_t group) noexcept {
    Told();
    return ::fchown(descriptor, owner, group);
}

int ChangeRights(int descriptor, mode_t rights) noexcept {
    Told();
    return ::fchmod(descriptor, rights);
}

void SyncFolder(const char* folder) noexcept {
    const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    Sync(descriptor);
    ::close(descriptor);
}

}  // namespace trimensa::systemcalls
