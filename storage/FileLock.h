#pragma once
// Locks on a whole file, held by an open descriptor until it is closed (so also when the process
// is killed). A file written over in place is locked for writing meanwhile; a read takes a shared
// lock, so that this program never reads such a file half-written, by any of its names.

namespace trimensa {

enum class FileLockKind { shared, exclusive };

// Waits a few seconds at most for the lock: false when another held it all that time. Where the
// host or its file system has no locks, true at once, unlocked.
[[nodiscard]] bool LockFile(int descriptor, FileLockKind kind) noexcept;

}  // namespace trimensa
