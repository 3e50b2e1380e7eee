#include "storage/InPlaceRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "storage/FileLock.h"
#include "storage/FirstLine.h"
#include "storage/SystemCalls.h"
#include "storage/TemporaryNames.h"

namespace trimensa {
namespace {

namespace sys = systemcalls;

// A journal: this line, then "DEVICE INODE NAME-LENGTH OLD-SIZE NEW-SIZE PID START BOOT\n" (the
// file's identity, the sizes of its old and new content, and the writer: its process number, its
// start time in clock ticks since the boot, 0 when unknown, and the boot's id, "-" when unknown),
// the file's name, its old content, its new content, and the FNV-1a hash of both contents as 16
// hexadecimal digits and a line end. The new content tells the state a killed writer left the
// file in: its new content up to some place, the old after it.
constexpr std::string_view magic = "TRIMENSA JOURNAL 2\n";
constexpr std::size_t hashDigits = 16;
constexpr std::size_t trailerSize = hashDigits + 1;
constexpr std::size_t longestHeader = 640;  // the magic, seven numbers, a boot id, a name of 255
constexpr std::size_t chunkSize = 65536;
// The largest file written over in place, old or new; a journal that claims more is left unread.
constexpr off_t largestRewrite = off_t{64} << 20;
constexpr off_t largestJournal =
    static_cast<off_t>(longestHeader) + 2 * largestRewrite + static_cast<off_t>(trailerSize);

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

// Who writes: enough to tell this process from a later one of the same number.
struct Writer {
    long process = 0;
    unsigned long long start = 0;  // 0: unknown
    std::string boot = "-";        // "-": unknown
};

std::string BootId() {
    const std::optional<std::string> id = FirstLineOfFile("/proc/sys/kernel/random/boot_id");
    if (!id || id->empty() || id->find(' ') != std::string::npos)
        return "-";
    return *id;
}

// The start time of a process, in clock ticks since the boot; 0 when it cannot be read.
unsigned long long StartTime(long process) {
    const std::optional<std::string> stat =
        FirstLineOfFile("/proc/" + std::to_string(process) + "/stat");
    if (!stat)
        return 0;
    const std::string& line = *stat;
    const std::size_t name = line.rfind(')');
    if (name == std::string::npos)
        return 0;
    // After the name: the state (field 3) and on; the start time is field 22.
    const char* at = line.data() + name + 1;
    const char* const end = line.data() + line.size();
    for (int field = 3; field < 22; ++field) {
        at = std::find(at + 1, end, ' ');
        if (at == end)
            return 0;
    }
    unsigned long long start = 0;
    std::from_chars(at + 1, end, start);
    return start;
}

// Asked again in a forked child, which is another writer.
const Writer& ThisWriter() {
    static Writer self;
    if (self.process != ::getpid())
        self = {::getpid(), StartTime(::getpid()), BootId()};
    return self;
}

// Only a writer known to be gone is: one of another boot, one whose number no process has, or
// whose number a process started at another time has now.
bool IsGone(const Writer& writer) {
    const std::string boot = BootId();
    if (writer.boot != "-" && boot != "-" && writer.boot != boot)
        return true;
    if (::kill(static_cast<pid_t>(writer.process), 0) != 0 && errno == ESRCH)
        return true;
    const unsigned long long start = StartTime(writer.process);
    return writer.start != 0 && start != 0 && start != writer.start;
}

std::string HeaderText(const struct stat& file, off_t newSize, std::string_view name) {
    const Writer& self = ThisWriter();
    std::string header(magic);
    header += std::to_string(static_cast<unsigned long long>(file.st_dev)) + " " +
              std::to_string(static_cast<unsigned long long>(file.st_ino)) + " " +
              std::to_string(name.size()) + " " + std::to_string(file.st_size) + " " +
              std::to_string(newSize) + " " + std::to_string(self.process) + " " +
              std::to_string(self.start) + " " + self.boot + "\n";
    header += name;
    return header;
}

struct Header {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::string name;
    off_t oldSize = 0;
    off_t newSize = 0;
    Writer writer;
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
    long long newSize = 0;
    auto number = [&](auto& value, char after) {
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == end || *next != after)
            return false;
        at = next + 1;
        return true;
    };
    if (!number(header.device, ' ') || !number(header.inode, ' ') || !number(nameLength, ' ') ||
        !number(oldSize, ' ') || !number(newSize, ' ') || !number(header.writer.process, ' ') ||
        !number(header.writer.start, ' '))
        return Reading::unfinished;
    const char* const bootEnd = std::find(at, end, '\n');
    if (bootEnd == end || bootEnd == at)
        return Reading::unfinished;
    header.writer.boot.assign(at, bootEnd);
    at = bootEnd + 1;
    if (oldSize < 0 || newSize < 0 || header.writer.process <= 0 || nameLength == 0 ||
        nameLength > static_cast<std::size_t>(end - at))
        return Reading::unfinished;
    header.name.assign(at, nameLength);
    if (header.name == "." || header.name == ".." ||
        header.name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return Reading::notOurs;
    header.oldSize = static_cast<off_t>(oldSize);
    header.newSize = static_cast<off_t>(newSize);
    header.length = static_cast<std::size_t>(at - text.data()) + nameLength;
    return Reading::read;
}

// How many of `size` bytes of two files, from their offsets, are the same before the first that
// differs (all of them when none does); -1 when they cannot be read.
off_t SamePrefix(int first, off_t firstAt, int second, off_t secondAt, off_t size) {
    std::string a(chunkSize, '\0');
    std::string b(chunkSize, '\0');
    for (off_t done = 0; done < size;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<off_t>(size - done, static_cast<off_t>(chunkSize)));
        if (::pread(first, a.data(), wanted, firstAt + done) != static_cast<ssize_t>(wanted) ||
            ::pread(second, b.data(), wanted, secondAt + done) != static_cast<ssize_t>(wanted))
            return -1;
        const auto [differs, ignored] = std::mismatch(a.begin(), a.begin() + wanted, b.begin());
        if (differs != a.begin() + wanted)
            return done + (differs - a.begin());
        done += static_cast<off_t>(wanted);
    }
    return size;
}

enum class State { finished, leftByTheWriter, changedSince, unreadable };

// Whether the file is as its writer left it when it was killed: the new content up to some
// place, the old content after it, of the old size or as far as the new content reached; or its
// new content whole; or changed since by something else.
State StateOf(int file, off_t size, int journal, const Header& header) {
    const off_t oldAt = static_cast<off_t>(header.length);
    const off_t newAt = oldAt + header.oldSize;
    const off_t reached = SamePrefix(file, 0, journal, newAt, std::min(size, header.newSize));
    if (reached < 0)
        return State::unreadable;
    if (size == header.newSize && reached == size)
        return State::finished;
    if (size != std::max(header.oldSize, reached))
        return State::changedSince;
    const off_t rest = SamePrefix(file, reached, journal, oldAt + reached, size - reached);
    if (rest < 0)
        return State::unreadable;
    return rest == size - reached ? State::leftByTheWriter : State::changedSince;
}

// A journal this process will not act on, said once on standard error.
void LeaveAlone(const std::filesystem::path& journal, const struct stat& status,
                const char* reason) {
    static std::set<std::pair<dev_t, ino_t>> said;
    if (said.insert({status.st_dev, status.st_ino}).second)
        std::fprintf(stderr, "trimensa: left %s alone: %s\n", journal.c_str(), reason);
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

// The journal of the file's old content and of the new one beside it, whole and on the disk: 0,
// or the host's error (and then no journal is left).
int WriteJournal(const std::filesystem::path& journal, int file, const struct stat& status,
                 std::string_view name, int source, off_t newSize) {
    Opened copy(sys::Open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600));  // private: the old content may be
    if (copy.get() < 0)
        return Error();
    const std::string header = HeaderText(status, newSize, name);
    Hash hash;
    int failed = sys::WriteAll(copy.get(), header.data(), header.size()) == 0 ? 0 : Error();
    if (failed == 0)
        failed = Copy(file, 0, copy.get(), Destination::appended, 0, status.st_size, &hash);
    if (failed == 0)
        failed = Copy(source, 0, copy.get(), Destination::appended, 0, newSize, &hash);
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
    if (old.st_size > largestRewrite || fresh.st_size > largestRewrite)
        return EFBIG;
    const std::filesystem::path folder = FolderOf(target);
    const std::filesystem::path journal = folder / NewJournalName();
    if (const int failed = WriteJournal(journal, file.get(), old, target.filename().string(),
                                        source, fresh.st_size))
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
    // Only this user's saves make journals, private and of one name; another's could name any
    // file this user may write. (Asked first of the name, as another's may not be readable.)
    const auto trusted = [](const struct stat& status) {
        return status.st_uid == ::geteuid() && (status.st_mode & 07777) == 0600 &&
               status.st_nlink == 1;
    };
    struct stat status {};
    if (::lstat(journalPath.c_str(), &status) < 0 || !S_ISREG(status.st_mode))
        return;
    if (!trusted(status))
        return LeaveAlone(journalPath, status, "it is not a journal of this user's saves");
    Opened journal(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (journal.get() < 0 || ::fstat(journal.get(), &status) < 0 || !S_ISREG(status.st_mode))
        return;
    if (!trusted(status))
        return LeaveAlone(journalPath, status, "it is not a journal of this user's saves");
    if (status.st_size > largestJournal)
        return LeaveAlone(journalPath, status, "it is larger than any journal of a save");
    Header header;
    const Reading reading = ReadHeader(journal.get(), header);
    if (reading == Reading::notOurs)
        return LeaveAlone(journalPath, status, "it is not a journal of this program's saves");
    if (reading == Reading::unfinished) {
        // Killed while its header was written, before the file was touched; the writer is told
        // by the name alone.
        const std::optional<Leftover> leftover = LeftoverOf(name);
        if (leftover && IsGone(Writer{leftover->process, 0, "-"})) {
            sys::Unlink(journalPath.c_str());
            sys::SyncFolder(folder.c_str());
        }
        return;
    }
    if (header.oldSize > largestRewrite || header.newSize > largestRewrite)
        return LeaveAlone(journalPath, status, "it is larger than any journal of a save");
    if (!IsGone(header.writer))
        return;  // its writer is at work
    const off_t contentAt = static_cast<off_t>(header.length);
    const off_t contents = header.oldSize + header.newSize;
    std::array<char, trailerSize> trailer{};
    const bool whole =
        status.st_size == contentAt + contents + static_cast<off_t>(trailerSize) &&
        ::pread(journal.get(), trailer.data(), trailer.size(), contentAt + contents) ==
            static_cast<ssize_t>(trailer.size()) &&
        trailer[hashDigits] == '\n' &&
        HashOf(journal.get(), contentAt, contents) == std::string_view(trailer.data(), hashDigits);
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
        return LeaveAlone(journalPath, status, "its file is gone or has been replaced");
    if (now.st_uid != ::geteuid())
        return LeaveAlone(journalPath, status, "its file belongs to another user");
    if (now.st_size > largestRewrite)
        return LeaveAlone(journalPath, status, "its file is larger than any file saved over");
    if (!LockFile(file.get(), FileLockKind::exclusive))
        return;
    // Another may have put it back meanwhile, and a save may have followed.
    struct stat still {};
    if (::lstat(journalPath.c_str(), &still) < 0 || still.st_ino != status.st_ino ||
        still.st_dev != status.st_dev || ::fstat(file.get(), &now) < 0)
        return;
    switch (StateOf(file.get(), now.st_size, journal.get(), header)) {
        case State::unreadable:
            return;
        case State::finished:      // the write was done: only the journal's removal was not
        case State::changedSince:  // a later save, or a mend, which the old content must not undo
            break;
        case State::leftByTheWriter:
            if (PutBack(journal.get(), contentAt, header.oldSize, file.get()) != 0)
                return;
            break;
    }
    sys::Unlink(journalPath.c_str());
    sys::SyncFolder(folder.c_str());
}

}  // namespace trimensa
