// The host's files through POSIX calls. Symbolic links are neither listed nor followed, and only
// regular files are read, so a drive's folder shows and opens nothing but its own plain files. A
// read waits for a file being written over in place, so that it never sees half of one.
#include "storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "storage/Descriptor.h"
#include "storage/FileLock.h"
#include "storage/InPlaceRewrite.h"
#include "storage/SystemCalls.h"
#include "storage/TemporaryNames.h"
#include "storage/TidyFolder.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

int WriteFailure(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return failure::diskFull;
        case EACCES:
        case EROFS:
        case EPERM:
            return failure::diskWriteProtect;
        default:
            return failure::deviceIoError;
    }
}

int ReadFailure(int error) {
    switch (error) {
        case ENOENT:
        case EISDIR:
        case ELOOP:  // a symbolic link, which is never followed
            return failure::fileNotFound;
        default:
            return failure::deviceIoError;
    }
}

class HostFiles final : public FileSystem {
  public:
    ~HostFiles() override { abandon(); }

    Listing list(const std::filesystem::path& folder) override {
        Listing listing;
        std::error_code error;
        std::filesystem::directory_iterator entry(folder, error);
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            std::error_code statusError;
            if (entry->symlink_status(statusError).type() == std::filesystem::file_type::regular) {
                listing.names.push_back(entry->path().filename().string());
            }
        }
        if (error) {
            noted(error.value());
            listing = {{}, failure::deviceIoError};
        }
        return listing;
    }

    Content read(const std::filesystem::path& file) override {
        // Not blocking: a named pipe put in place of the file must not hang the program.
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return {{}, ReadFailure(noted(errno))};
        // A file another is writing over in place for longer than the lock is waited for is
        // read as it stands.
        (void)LockFile(descriptor, FileLockKind::shared);
        Content content = readAll(descriptor);
        ::close(descriptor);
        return content;
    }

    Inspection inspect(const std::filesystem::path& entry) override {
        struct stat status {};
        if (::lstat(entry.c_str(), &status) < 0) {
            if (errno == ENOENT)
                return {EntryKind::absent, 0};
            return {EntryKind::absent, ReadFailure(noted(errno))};
        }
        if (S_ISREG(status.st_mode))
            return {EntryKind::regular, 0};
        if (S_ISDIR(status.st_mode))
            return {EntryKind::folder, 0};
        if (S_ISLNK(status.st_mode))
            return {EntryKind::link, 0};
        return {EntryKind::other, 0};
    }

    int create(const std::filesystem::path& file) override { return createWithRights(file, 0666); }

    Created createBeside(const std::filesystem::path& target) override {
        if (descriptor_ >= 0)
            return {{}, failure::fileAlreadyOpen};
        struct stat old {};
        const bool replacing = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
        // A file the user may not write is as a write-protected disk: nothing is written.
        if (replacing && !MayWrite(target, old)) {
            noted(EACCES);
            return {{}, failure::diskWriteProtect};
        }
        const std::filesystem::path folder = FolderOf(target);
        TidyFolder(folder);
        // Private until it has the rights it is to have, so that nobody opens it meanwhile.
        Created created;
        for (int attempt = 0; attempt < 16; ++attempt) {
            created = {folder / NewTemporaryName(), 0};
            created.failure = createWithRights(created.file, 0600);
            if (created.failure == 0 || lastError_ != EEXIST)
                break;
        }
        if (created.failure != 0)
            return created;
        // A file replaced keeps its owner and group where the process may give them, and its
        // rights (set last: a change of owner clears the set-id bits); a new one gets the usual.
        // Where they cannot be given, the old file is written over in place instead, so that it
        // is never silently taken from its owner.
        writeInPlace_ = false;
        if (replacing) {
            if (systemcalls::ChangeOwner(descriptor_, old.st_uid, old.st_gid) < 0)
                (void)systemcalls::ChangeOwner(descriptor_, static_cast<uid_t>(-1), old.st_gid);
            systemcalls::ChangeRights(descriptor_, old.st_mode & 07777);
        } else {
            systemcalls::ChangeRights(descriptor_, 0666 & ~CurrentMask());
        }
        struct stat made {};
        ::fstat(descriptor_, &made);
        written_ = {made.st_dev, made.st_ino};
        writeInPlace_ = replacing && (made.st_uid != old.st_uid || made.st_gid != old.st_gid);
        return created;
    }

    int append(std::string_view bytes) override {
        if (descriptor_ < 0)
            return failure::deviceIoError;
        if (systemcalls::WriteAll(descriptor_, bytes.data(), bytes.size()) != 0)
            return WriteFailure(noted(errno));
        return 0;
    }

    int finish() override {
        if (descriptor_ < 0)
            return failure::deviceIoError;
        // On the disk before it replaces the old file, so a crash cannot leave an empty one.
        int result = systemcalls::Sync(descriptor_) < 0 ? WriteFailure(noted(errno)) : 0;
        if (systemcalls::Close(descriptor_) < 0 && result == 0)
            result = WriteFailure(noted(errno));
        descriptor_ = -1;
        return result;
    }

    void abandon() noexcept override {
        if (descriptor_ >= 0)
            systemcalls::Close(descriptor_);
        descriptor_ = -1;
    }

    int replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        struct stat target {};
        if (::lstat(to.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
            (target.st_nlink > 1 || writeInPlace_))
            return rewriteInPlace(from, to);
        if (systemcalls::Rename(from.c_str(), to.c_str()) != 0) {
            return noted(errno) == EISDIR ? failure::fileNotFound : WriteFailure(errno);
        }
        systemcalls::SyncFolder(FolderOf(to).c_str());
        return 0;
    }

    void remove(const std::filesystem::path& file) noexcept override {
        systemcalls::Unlink(file.c_str());
    }

    void tidy(const std::filesystem::path& folder) override { TidyFolder(folder); }

    std::string failureReason() const override {
        return lastError_ != 0 ? std::strerror(lastError_) : "the host gave no reason";
    }

  private:
    int createWithRights(const std::filesystem::path& file, mode_t rights) {
        if (descriptor_ >= 0)
            return failure::fileAlreadyOpen;
        descriptor_ = systemcalls::Open(
            file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rights);
        return descriptor_ < 0 ? WriteFailure(noted(errno)) : 0;
    }

    static mode_t CurrentMask() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }

    static std::filesystem::path FolderOf(const std::filesystem::path& file) {
        return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    }

    // Write permission as the user has it; even for the superuser a file with no write bit at
    // all counts as protected.
    static bool MayWrite(const std::filesystem::path& file, const struct stat& status) {
        return (status.st_mode & 0222) != 0 &&
               ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
    }

    // The finished file's content is copied over the target (see InPlaceRewrite), and the
    // finished file then goes.
    int rewriteInPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
        const Descriptor source(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (source.get() < 0 || ::fstat(source.get(), &status) < 0)
            return WriteFailure(noted(errno));
        if (status.st_dev != written_.device || status.st_ino != written_.inode)
            return WriteFailure(noted(EBUSY));  // not the file this object wrote
        if (const int error = RewriteInPlace(source.get(), to); error != 0)
            return WriteFailure(noted(error));
        systemcalls::Unlink(from.c_str());
        return 0;
    }

    // Keeps the host's error for failureReason(), and gives it back.
    int noted(int error) {
        lastError_ = error;
        return error;
    }

    Content readAll(int descriptor) {
        struct stat status {};
        if (::fstat(descriptor, &status) < 0)
            return {{}, failure::deviceIoError};
        if (!S_ISREG(status.st_mode))
            return {{}, failure::fileNotFound};
        Content content;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return {{}, ReadFailure(noted(errno))};
            }
            if (got == 0)
                return content;
            if (content.bytes.size() + static_cast<std::size_t>(got) > maxFileBytes) {
                noted(EFBIG);
                return {{}, failure::outOfMemory};
            }
            content.bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }

    int descriptor_ = -1;
    int lastError_ = 0;
    struct {
        dev_t device = 0;
        ino_t inode = 0;
    } written_;                  // the last file made beside a target
    bool writeInPlace_ = false;  // and whether it is to be copied over its target
};

}  // namespace

std::unique_ptr<FileSystem> NewHostFileSystem() {
    return std::make_unique<HostFiles>();
}

}  // namespace trimensa
