// The host's files through POSIX calls. Symbolic links are neither listed nor followed, and only
// regular files are read, so a drive's folder shows and opens nothing but its own plain files.
#include "console/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "console/Descriptor.h"
#include "console/Failure.h"
#include "console/TemporaryNames.h"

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
        RemoveStaleTemporaries(folder);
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
        struct stat made {};
        ::fstat(descriptor_, &made);
        written_ = {made.st_dev, made.st_ino};
        // A file replaced keeps its owner and group where the process may give them, and its
        // rights (set last: a change of owner clears the set-id bits); a new one gets the usual.
        if (replacing) {
            if (::fchown(descriptor_, old.st_uid, old.st_gid) < 0)
                (void)::fchown(descriptor_, static_cast<uid_t>(-1), old.st_gid);
            ::fchmod(descriptor_, old.st_mode & 07777);
        } else {
            ::fchmod(descriptor_, 0666 & ~CurrentMask());
        }
        return created;
    }

    int append(std::string_view bytes) override {
        if (descriptor_ < 0)
            return failure::deviceIoError;
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return WriteFailure(noted(errno));
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    }

    int finish() override {
        if (descriptor_ < 0)
            return failure::deviceIoError;
        // On the disk before it replaces the old file, so a crash cannot leave an empty one.
        int result = ::fsync(descriptor_) < 0 ? WriteFailure(noted(errno)) : 0;
        if (::close(descriptor_) < 0 && result == 0)
            result = WriteFailure(noted(errno));
        descriptor_ = -1;
        return result;
    }

    void abandon() noexcept override {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }

    int replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        struct stat target {};
        if (::lstat(to.c_str(), &target) == 0 && S_ISREG(target.st_mode) && target.st_nlink > 1)
            return rewriteInPlace(from, to);
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            return noted(errno) == EISDIR ? failure::fileNotFound : WriteFailure(errno);
        }
        syncFolder(FolderOf(to));
        return 0;
    }

    void remove(const std::filesystem::path& file) noexcept override { ::unlink(file.c_str()); }

    std::string failureReason() const override {
        return lastError_ != 0 ? std::strerror(lastError_) : "the host gave no reason";
    }

  private:
    int createWithRights(const std::filesystem::path& file, mode_t rights) {
        if (descriptor_ >= 0)
            return failure::fileAlreadyOpen;
        descriptor_ =
            ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rights);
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

    // A file of several names gets the new content under all of them: it is written over in
    // place, with a copy of the old content beside it until the new one is on the disk, and the
    // old content put back when that fails.
    int rewriteInPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
        const Descriptor source(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (source.get() < 0 || ::fstat(source.get(), &status) < 0)
            return WriteFailure(noted(errno));
        if (status.st_dev != written_.device || status.st_ino != written_.inode)
            return WriteFailure(noted(EBUSY));  // not the file this object wrote
        Content fresh = readAll(source.get());
        if (fresh.failure != 0)
            return fresh.failure;
        const Descriptor target(::open(to.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (target.get() < 0)
            return WriteFailure(noted(errno));
        Content old = readAll(target.get());
        if (old.failure != 0)
            return old.failure;
        // The copy is private: the old content may be.
        const std::filesystem::path copy = FolderOf(to) / NewKeptCopyName();
        if (const int failed = createWithRights(copy, 0600); failed != 0)
            return failed;
        int failed = append(old.bytes);
        if (const int finished = finish(); failed == 0)
            failed = finished;
        if (failed != 0) {
            ::unlink(copy.c_str());  // the file itself is not touched yet
            return failed;
        }
        failed = overwrite(target.get(), fresh.bytes);
        if (failed != 0 && overwrite(target.get(), old.bytes) != 0)
            return failed;  // the copy beside keeps the old content
        ::unlink(copy.c_str());
        if (failed == 0)
            ::unlink(from.c_str());
        return failed;
    }

    int overwrite(int descriptor, std::string_view bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done,
                                             static_cast<off_t>(done));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return WriteFailure(noted(errno));
            }
            done += static_cast<std::size_t>(written);
        }
        if (::ftruncate(descriptor, static_cast<off_t>(bytes.size())) < 0 ||
            ::fsync(descriptor) < 0)
            return WriteFailure(noted(errno));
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
                return {{}, failure::deviceIoError};
            }
            content.bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Makes the rename itself lasting; a folder that cannot be synced changes nothing.
    static void syncFolder(const std::filesystem::path& folder) {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return;
        ::fsync(descriptor);
        ::close(descriptor);
    }

    int descriptor_ = -1;
    int lastError_ = 0;
    struct {
        dev_t device = 0;
        ino_t inode = 0;
    } written_;  // the last file made beside a target
};

}  // namespace

std::unique_ptr<FileSystem> NewHostFileSystem() {
    return std::make_unique<HostFiles>();
}

}  // namespace trimensa
