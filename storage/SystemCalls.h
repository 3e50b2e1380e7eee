#pragma once
// The system calls by which files are written, each told to a watcher before it is made. The
// program sets no watcher; a test counts the calls of a save and ends the process at each in turn,
// to show that a save killed at any moment leaves every name of the file whole (or put right at
// the next start).

#include <sys/types.h>

#include <cstddef>

namespace trimensa::systemcalls {

using Watcher = void (*)();
// From now on the watcher hears of every call (none: nullptr).
void Watch(Watcher watcher) noexcept;

int Open(const char* path, int flags, mode_t rights = 0) noexcept;
int Close(int descriptor) noexcept;
// Writes all of the bytes (at the offset, for WriteAt), going on after an interruption: 0, or -1
// with errno set.
int WriteAll(int descriptor, const void* bytes, std::size_t size) noexcept;
int WriteAllAt(int descriptor, const void* bytes, std::size_t size, off_t offset) noexcept;
int Truncate(int descriptor, off_t size) noexcept;
int Sync(int descriptor) noexcept;
int Rename(const char* from, const char* to) noexcept;
int Unlink(const char* path) noexcept;
int UnlinkAt(int folder, const char* name) noexcept;
int ChangeOwner(int descriptor, uid_t owner, gid_t group) noexcept;
int ChangeRights(int descriptor, mode_t rights) noexcept;
// Makes the folder's entries lasting (a rename, a new or removed name); a folder that cannot be
// synced changes nothing.
void SyncFolder(const char* folder) noexcept;

}  // namespace trimensa::systemcalls
