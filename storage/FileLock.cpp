/*
 * Polls for the lock with a non-blocking flock and short sleeps, since a blocking call would have
 * no time limit.
 */
#include "storage/FileLock.h"

#include <sys/file.h>

#include <cerrno>
#include <ctime>

namespace trimensa {
namespace {

constexpr int waitMs = 5000;
constexpr int stepMs = 2;

}  // namespace

bool LockFile(int descriptor, FileLockKind kind) noexcept {
    const int operation = (kind == FileLockKind::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (int waited = 0;; waited += stepMs) {
        if (::flock(descriptor, operation) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return true;  // no locks here: nothing to wait for
        // Counts steps rather than clock time, and is tested after a try, so a last attempt is
        // made at 5000.
        if (waited >= waitMs)
            return false;
        const timespec step{0, stepMs * 1'000'000L};
        ::nanosleep(&step, nullptr);
    }
}

}  // namespace trimensa
