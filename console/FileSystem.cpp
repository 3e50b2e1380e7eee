// The host's files through POSIX calls. Symbolic links are neither listed nor followed, and only
// regular files are read, so a drive's folder shows and opens nothing but its own plain files.
#include "console/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "console/Failure.h"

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

    int create(const std::filesystem::path& file) override {
        if (descriptor_ >= 0)
            return failure::fileAlreadyOpen;
        descriptor_ =
            ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return descriptor_ < 0 ? WriteFailure(noted(errno)) : 0;
    }

    Created createBeside(const std::filesystem::path& target) override {
        const std::filesystem::path folder =
            target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        Created created{folder / TemporaryName(), 0};
        created.failure = create(created.file);
        if (created.failure != 0)
            return created;
        // A file replaced keeps its rights; a new one gets the usual ones.
        struct stat old {};
        if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(descriptor_, old.st_mode & 07777);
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
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            return noted(errno) == EISDIR ? failure::fileNotFound : WriteFailure(errno);
        }
        syncFolder(to.has_parent_path() ? to.parent_path() : std::filesystem::path("."));
        return 0;
    }

    void remove(const std::filesystem::path& file) noexcept override { ::unlink(file.c_str()); }

    std::string failureReason() const override {
        return lastError_ != 0 ? std::strerror(lastError_) : "the host gave no reason";
    }

  private:
    // Begins with a point, so no DOS name can reach it; the process and a count keep it unique.
    static std::string TemporaryName() {
        static std::atomic<unsigned> count{0};
        return ".trimensa-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".tmp";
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
};

}  // namespace

std::unique_ptr<FileSystem> NewHostFileSystem() {
    return std::make_unique<HostFiles>();
}

}  // namespace trimensa
