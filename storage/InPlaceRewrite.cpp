#include "storage/InPlaceRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "storage/FileLock.h"
#include "storage/SystemCalls.h"
#include "storage/TemporaryNames.h"

namespace trimensa {
namespace {

namespace sys = systemcalls;

// A journal: this line, then "DEVICE INODE NAME-LENGTH OLD-SIZE\n", the file's name, its old
// content, and the old content's FNV-1a hash as 16 hexadecimal digits and a line end.
constexpr std::string_view magic = "TRIMENSA JOURNAL 1\n";
constexpr std::size_t hashDigits = 16;
constexpr std::size_t trailerSize = hashDigits + 1;
constexpr std::size_t longestHeader = 512;  // the magic, four numbers and a name of 255 bytes
constexpr std::size_t chunkSize = 65536;

class Hash {
  public:
    void add(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= static_cast<unsigned char>(bytes[i]);
            value_ *= 1099511628211ull;
        }
    }
    std::string text() const {
        static const char digits[] = "0123456789abcdef";
        std::string text(hashDigits, '0');
        std::uint64_t value = value_;
        for (std::size_t i = hashDigits; i-- > 0; value >>= 4)
            text[i] = digits[value & 15];
        return text;
    }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// A descriptor closed through the watched call when the object goes.
class Opened {
  public:
    explicit Opened(int descriptor) : descriptor_(descriptor) {}
    ~Opened() { close(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    int get() const { return descriptor_; }
    // 0, or the host's error.
    int close() {
        if (descriptor_ < 0)
            return 0;
        const int result = sys::Close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int descriptor_;
};

int Error() {
    return errno != 0 ? errno : EIO;
}

// Hands `size` bytes of the file, read from `offset`, to `take` a chunk at a time (with the
// chunk's place from `offset` on): 0, or the first error of the host or of `take`. A file that
// ends early is an input/output error.
template <typename Take>
int ForEachChunk(int file, off_t offset, off_t size, Take take) {
    std::array<char, chunkSize> buffer;
    for (off_t done = 0; done < size;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<off_t>(size - done, static_cast<off_t>(chunkSize)));
        const ssize_t got = ::pread(file, buffer.data(), wanted, offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Error();
        if (got == 0)
            return EIO;
        if (const int failed = take(buffer.data(), static_cast<std::size_t>(got), done))
            return failed;
        done += got;
    }
    return 0;
}

enum class Destination { appended, atOffset };

// Copies `size` bytes of `from`, read from `fromOffset`, to `to` (at `toOffset`, or appended),
// adding them to the hash if one is given: 0, or the host's error.
int Copy(int from, off_t fromOffset, int to, Destination destination, off_t toOffset, off_t size,
         Hash* hash) {
    return ForEachChunk(
        from, fromOffset, size, [&](const char* bytes, std::size_t length, off_t at) {
            if (hash)
                hash->add(bytes, length);
            const int written = destination == Destination::appended
                                    ? sys::WriteAll(to, bytes, length)
                                    : sys::WriteAllAt(to, bytes, length, toOffset + at);
            return written == 0 ? 0 : Error();
        });
}

// The hash of `size` bytes of the file from `offset`, or none when they cannot all be read.
std::optional<std::string> HashOf(int file, off_t offset, off_t size) {
    Hash hash;
    const int failed =
        ForEachChunk(file, offset, size, [&](const char* bytes, std::size_t length, off_t) {
            hash.add(bytes, length);
            return 0;
        });
    if (failed != 0)
        return std::nullopt;
    return hash.text();
}

std::string HeaderText(const struct stat& file, std::string_view name) {
    std::string header(magic);
    header += std::to_string(static_cast<unsigned long long>(file.st_dev)) + " " +
              std::to_string(static_cast<unsigned long long>(file.st_ino)) + " " +
              std::to_string(name.size()) + " " + std::to_string(file.st_size) + "\n";
    header += name;
    return header;
}

struct Header {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::string name;
    off_t oldSize = 0;
    std::size_t length = 0;  // of the header itself, where the old content starts
};

enum class Reading { notOurs, unfinished, read };

// The journal's header: read, or a journal whose writer was killed before its header was
// complete, or no journal of this program.
Reading ReadHeader(int journal, Header& header) {
    std::array<char, longestHeader> bytes;
    const ssize_t got = ::pread(journal, bytes.data(), bytes.size(), 0);
    if (got < 0)
        return Reading::notOurs;
    std::string_view text(bytes.data(), static_cast<std::size_t>(got));
    if (text.size() < magic.size())
        return magic.starts_with(text) ? Reading::unfinished : Reading::notOurs;
    if (!text.starts_with(magic))
        return Reading::notOurs;
    const char* at = text.data() + magic.size();
    const char* const end = text.data() + text.size();
    std::size_t nameLength = 0;
    long long oldSize = 0;
    auto number = [&](auto& value, char after) {
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == end || *next != after)
            return false;
        at = next + 1;
        return true;
    };
    if (!number(header.device, ' ') || !number(header.inode, ' ') || !number(nameLength, ' ') ||
        !number(oldSize, '\n') || oldSize < 0 || nameLength == 0 ||
        nameLength > static_cast<std::size_t>(end - at))
        return Reading::unfinished;
    header.name.assign(at, nameLength);
    if (header.name == "." || header.name == ".." ||
        header.name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return Reading::notOurs;
    header.oldSize = static_cast<off_t>(oldSize);
    header.length = static_cast<std::size_t>(at - text.data()) + nameLength;
    return Reading::read;
}

// Copies the journal's old content back over the file, on the disk: 0, or the host's error.
int PutBack(int journal, off_t contentAt, off_t oldSize, int file) {
    if (const int failed =
            Copy(journal, contentAt, file, Destination::atOffset, 0, oldSize, nullptr))
        return failed;
    if (sys::Truncate(file, oldSize) != 0 || sys::Sync(file) != 0)
        return Error();
    return 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The journal of the file's old content beside it, whole and on the disk: 0, or the host's error
// (and then no journal is left).
int WriteJournal(const std::filesystem::path& journal, int file, const struct stat& status,
                 std::string_view name) {
    Opened copy(sys::Open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600));  // private: the old content may be
    if (copy.get() < 0)
        return Error();
    const std::string header = HeaderText(status, name);
    Hash hash;
    int failed = sys::WriteAll(copy.get(), header.data(), header.size()) == 0 ? 0 : Error();
    if (failed == 0)
        failed = Copy(file, 0, copy.get(), Destination::appended, 0, status.st_size, &hash);
    if (failed == 0) {
        const std::string trailer = hash.text() + "\n";
        if (sys::WriteAll(copy.get(), trailer.data(), trailer.size()) != 0 ||
            sys::Sync(copy.get()) != 0)
            failed = Error();
    }
    if (const int closed = copy.close(); failed == 0)
        failed = closed;
    if (failed != 0) {
        sys::Unlink(journal.c_str());
        return failed;
    }
    sys::SyncFolder(FolderOf(journal).c_str());  // the journal's name lasts before the file changes
    return 0;
}

}  // namespace

int RewriteInPlace(int source, const std::filesystem::path& target) {
    Opened file(sys::Open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return Error();
    if (!LockFile(file.get(), FileLockKind::exclusive))
        return EWOULDBLOCK;  // another is writing it, and has been for long
    struct stat old {};
    struct stat fresh {};
    if (::fstat(file.get(), &old) < 0 || ::fstat(source, &fresh) < 0)
        return Error();
    if (!S_ISREG(old.st_mode))
        return EINVAL;
    const std::filesystem::path folder = FolderOf(target);
    const std::filesystem::path journal = folder / NewJournalName();
    if (const int failed = WriteJournal(journal, file.get(), old, target.filename().string()))
        return failed;

    int failed = Copy(source, 0, file.get(), Destination::atOffset, 0, fresh.st_size, nullptr);
    if (failed == 0 &&
        (sys::Truncate(file.get(), fresh.st_size) != 0 || sys::Sync(file.get()) != 0))
        failed = Error();
    if (failed != 0) {
        // The old content goes back now; should that fail too, the journal stays for the
        // next clean-up.
        Opened kept(::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        Header header;
        if (kept.get() >= 0 && ReadHeader(kept.get(), header) == Reading::read &&
            PutBack(kept.get(), static_cast<off_t>(header.length), header.oldSize, file.get()) ==
                0) {
            sys::Unlink(journal.c_str());
            sys::SyncFolder(folder.c_str());
        }
        return failed;
    }
    sys::Unlink(journal.c_str());
    sys::SyncFolder(folder.c_str());
    return 0;
}

void RestoreFromJournal(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path journalPath = folder / name;
    Opened journal(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (journal.get() < 0 || ::fstat(journal.get(), &status) < 0 || !S_ISREG(status.st_mode))
        return;
    Header header;
    const Reading reading = ReadHeader(journal.get(), header);
    if (reading == Reading::notOurs)
        return;  // the user's
    const off_t contentAt = static_cast<off_t>(header.length);
    std::array<char, trailerSize> trailer{};
    const bool whole =
        reading == Reading::read &&
        status.st_size == contentAt + header.oldSize + static_cast<off_t>(trailerSize) &&
        ::pread(journal.get(), trailer.data(), trailer.size(), contentAt + header.oldSize) ==
            static_cast<ssize_t>(trailer.size()) &&
        trailer[hashDigits] == '\n' &&
        HashOf(journal.get(), contentAt, header.oldSize) ==
            std::string_view(trailer.data(), hashDigits);
    if (!whole) {
        // Killed while the journal was written, before the file was touched.
        sys::Unlink(journalPath.c_str());
        sys::SyncFolder(folder.c_str());
        return;
    }
    const std::filesystem::path target = folder / header.name;
    Opened file(sys::Open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat now {};
    if (file.get() < 0 || ::fstat(file.get(), &now) < 0 || !S_ISREG(now.st_mode) ||
        static_cast<unsigned long long>(now.st_dev) != header.device ||
        static_cast<unsigned long long>(now.st_ino) != header.inode)
        return;  // gone or replaced since: the journal is the user's to keep
    if (!LockFile(file.get(), FileLockKind::exclusive))
        return;
    // Another may have put it back meanwhile, and a save may have followed.
    struct stat still {};
    if (::lstat(journalPath.c_str(), &still) < 0 || still.st_ino != status.st_ino ||
        still.st_dev != status.st_dev)
        return;
    if (PutBack(journal.get(), contentAt, header.oldSize, file.get()) != 0)
        return;
    sys::Unlink(journalPath.c_str());
    sys::SyncFolder(folder.c_str());
}

}  // namespace trimensa
