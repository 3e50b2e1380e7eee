#include "app/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "storage/AtomicFile.h"
#include "storage/Descriptor.h"
#include "storage/FileLock.h"
#include "text/Concat.h"

namespace trimensa {
namespace {

std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

std::string ReadStandardInput(const std::string& role, std::size_t limit) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ExitError{Concat({role, ": cannot read standard input: ", std::strerror(errno)})};
        if (got == 0)
            return bytes;
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            throw ExitError{Concat({role, ": standard input holds more than ", Mebibytes(limit)})};
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void WriteStandardOutput(const std::string& role, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            throw ExitError{
                Concat({role, ": cannot write standard output: ", std::strerror(errno)})};
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace

std::string ShownInput(const std::string& path) {
    return path == standardStream ? "standard input" : Quoted(path);
}

std::string ShownOutput(const std::string& path) {
    return path == standardStream ? "standard output" : Quoted(path);
}

std::string ReadHostFile(const std::string& path, const std::string& role, std::size_t limit) {
    if (path == standardStream)
        return ReadStandardInput(role, limit);
    // Not blocking: a named pipe given as the input must not hang the program.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throw ExitError{Concat({role, ": cannot read ", Quoted(path), ": ", std::strerror(errno)})};
    struct stat status {};
    if (::fstat(file.get(), &status) < 0)
        throw ExitError{Concat({role, ": cannot read ", Quoted(path), ": ", std::strerror(errno)})};
    if (S_ISDIR(status.st_mode))
        throw ExitError{Concat({role, ": ", Quoted(path), " is a folder, not a file"})};
    if (!S_ISREG(status.st_mode))
        throw ExitError{Concat({role, ": ", Quoted(path), " is not a regular file"})};
    const std::string tooLarge =
        Concat({role, ": ", Quoted(path), " is larger than ", Mebibytes(limit)});
    if (static_cast<std::size_t>(status.st_size) > limit)
        throw ExitError{tooLarge};
    // Never half a file a save is writing over in place.
    (void)LockFile(file.get(), FileLockKind::shared);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ExitError{
                Concat({role, ": cannot read ", Quoted(path), ": ", std::strerror(errno)})};
        if (got == 0)
            return bytes;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            throw ExitError{tooLarge};
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string ReadBoundedStream(std::istream& in, std::size_t limit, const std::string& what) {
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > limit)
            throw CommandLineMistake(Concat({what, " holds more than ", Mebibytes(limit)}));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

void WriteHostFileBytes(const std::string& path, const std::string& role,
                        const std::string& bytes) {
    const std::unique_ptr<FileSystem> files = NewHostFileSystem();
    WriteHostFileBytes(path, role, bytes, *files);
}

void WriteHostFileBytes(const std::string& path, const std::string& role, const std::string& bytes,
                        FileSystem& files) {
    if (path == standardStream) {
        WriteStandardOutput(role, bytes);
        return;
    }
    // Only a regular file is replaced: a link is neither followed nor replaced, and a device or
    // a pipe is never turned into a file.
    switch (files.inspect(path).kind) {
        case EntryKind::folder:
            throw ExitError{Concat({role, ": ", Quoted(path), " is a folder, not a file"})};
        case EntryKind::link:
            throw ExitError{Concat(
                {role, ": ", Quoted(path), " is a symbolic link: name the file it points to"})};
        case EntryKind::other:
            throw ExitError{Concat({role, ": ", Quoted(path), " is not a regular file"})};
        case EntryKind::absent:
        case EntryKind::regular:
            break;
    }
    AtomicFile file(files);
    if (file.open(path) != 0 || file.write(bytes) != 0 || file.commit() != 0) {
        const std::string reason = files.failureReason();
        if (file.failedInPlacing())
            throw ExitError{Concat({role, ": cannot put ", Quoted(path), " in place: ", reason})};
        throw ExitError{Concat({role, ": cannot write ", Quoted(path), ": ", reason})};
    }
}

}  // namespace trimensa
