// The host's files through POSIX calls. Symbolic links are neither listed nor followed, and only
// regular files are read, so a drive's folder shows and opens nothing but its own plain files.
#include "console/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
        if (error)
            listing = {{}, failure::deviceIoError};
        return listing;
    }

    Content read(const std::filesystem::path& file) override {
        // Not blocking: a named pipe put in place of the file must not hang the program.
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return {{}, ReadFailure(errno)};
        Content content = readAll(descriptor);
        ::close(descriptor);
        return content;
    }

    int create(const std::filesystem::path& file) override {
        if (descriptor_ >= 0)
            return failure::fileAlreadyOpen;
        descriptor_ =
            ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return descriptor_ < 0 ? WriteFailure(errno) : 0;
    }

    int append(std::string_view bytes) override {
        if (descriptor_ < 0)
            return failure::deviceIoError;
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return WriteFailure(errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    }

    int finish() override {
        if (descriptor_ < 0)
            return failure::deviceIoError;
        // On the disk before it replaces the old file, so a crash cannot leave an empty one.
        int result = ::fsync(descriptor_) < 0 ? WriteFailure(errno) : 0;
        if (::close(descriptor_) < 0 && result == 0)
            result = WriteFailure(errno);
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
            return errno == EISDIR ? failure::fileNotFound : WriteFailure(errno);
        }
        syncFolder(to.parent_path());
        return 0;
    }

    void remove(const std::filesystem::path& file) noexcept override { ::unlink(file.c_str()); }

  private:
    static Content readAll(int descriptor) {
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
                return {{}, ReadFailure(errno)};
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
};

}  // namespace

FileSystem& HostFileSystem() {
    static HostFiles files;
    return files;
}

std::unique_ptr<FileSystem> NewHostFileSystem() {
    return std::make_unique<HostFiles>();
}

}  // namespace trimensa
