#include "app/HostFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "storage/AtomicFile.h"
#include "storage/Descriptor.h"
#include "storage/FileLock.h"
#include "text/Concat.h"

namespace trimensa {
namespace {

// The division drops any remainder, so only a limit of whole mebibytes is shown exactly: 4194304
// gives "4 MiB".
std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

// A file this large is a model whose import needs arrays of about its size for a second or so:
// the heap is readied for them before it is read.
constexpr std::size_t largeFile = 8 * 1024 * 1024;

// Readies the heap for a model's import in a process that does little else: the arrays of the
// import, and the file's bytes, come from one region of the heap, set aside at once and marked
// for huge pages where the system gives them, and what is freed stays there to be used again.
// Otherwise each large array is a mapping of its own, given back when freed and faulted in again,
// a page of 4 kB at a time, by the next: a fresh process spends as long on that as on the import.
// The region is only address space until it is used; the peak counts what is touched.
void ReadyHeapForImport(std::size_t fileBytes) {
#if defined(__GLIBC__)
    constexpr int never = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, never);
    mallopt(M_TRIM_THRESHOLD, never);
    const std::size_t region = fileBytes * 3;
    void* block = std::malloc(region);
    if (!block)
        return;
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + region) & ~(hugePage - 1);
    if (end > start)
        (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
#else
    (void)fileBytes;
#endif
}

std::string ReadStandardInput(const std::string& role, std::size_t limit) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A signal can interrupt the read before any byte arrives; that is no failure, so the read
        // is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ExitError{Concat({role, ": cannot read standard input: ", std::strerror(errno)})};
        if (got == 0)
            return bytes;
        // Tested before the append, so the string never grows past the limit, while exactly
        // `limit` bytes are still accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            throw ExitError{Concat({role, ": standard input holds more than ", Mebibytes(limit)})};
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void WriteStandardOutput(const std::string& role, const std::string& bytes) {
    // One write may take only part of the bytes, as a nearly full pipe does, so `done` moves on by
    // what was taken and the rest is offered again.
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
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    if (size >= largeFile)
        ReadyHeapForImport(size);
    // Read straight into the bytes returned, with room for a byte more to see the end (or that
    // the file grew while it was read).
    std::string bytes(std::min(size + 1, limit + 1), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit)
                throw ExitError{tooLarge};
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ExitError{
                Concat({role, ": cannot read ", Quoted(path), ": ", std::strerror(errno)})};
        if (got == 0) {
            bytes.resize(filled);
            return bytes;
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string ReadBoundedStream(std::istream& in, std::size_t limit, const std::string& what) {
    std::string bytes;
    char buffer[65536];
    // The last block is usually short: read() then fails, but gcount() still tells how many bytes
    // came. For 70000 bytes the second pass gets 4464, and the third gets none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > limit)
            throw CommandLineMistake(Concat({what, " holds more than ", Mebibytes(limit)}));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

namespace {
bool batchedWrites = false;
}  // namespace

BatchedHostWrites::BatchedHostWrites() {
    batchedWrites = true;
}

BatchedHostWrites::~BatchedHostWrites() {
    batchedWrites = false;
}

void WriteHostFileBytes(const std::string& path, const std::string& role,
                        const std::string& bytes) {
    const std::unique_ptr<FileSystem> files =
        batchedWrites ? NewBatchedHostFileSystem() : NewHostFileSystem();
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
    // The steps run in this order and stop at the first that fails, so the reason fetched next
    // belongs to that step.
    if (file.open(path) != 0 || file.write(bytes) != 0 || file.commit() != 0) {
        const std::string reason = files.failureReason();
        if (file.failedInPlacing())
            throw ExitError{Concat({role, ": cannot put ", Quoted(path), " in place: ", reason})};
        throw ExitError{Concat({role, ": cannot write ", Quoted(path), ": ", reason})};
    }
}

}  // namespace trimensa
