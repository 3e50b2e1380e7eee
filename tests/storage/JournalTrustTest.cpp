// A journal left by a killed save puts old content back only for the user whose save left it, on
// the file it was made for, while that file is still as the killed save left it. Journals that
// someone else planted, that were edited, that are shared or too large, or that a later save or a
// mended file made stale, change nothing. The users are made up by forked children that take
// another user's identity, so the tests need the superuser.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "storage/Drives.h"
#include "storage/SystemCalls.h"
#include "storage/TemporaryNames.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa {
namespace {

using testing::FileBytes;
using testing::ScratchFolder;

constexpr uid_t victim = 61001;
constexpr uid_t attacker = 61002;

std::string Lines(char mark, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += std::string(" ") + mark + " \r\n";
    return lines;
}

// Large enough that writing it over takes several writes.
const std::string oldFigure = Lines('1', 30000) + "\x1A";
const std::string newFigure = Lines('2', 20000);
const std::string laterFigure = Lines('3', 25000);

// A file's content in a few words, for the messages of failed checks.
std::string What(const std::string& bytes) {
    if (bytes == oldFigure)
        return "the old figure";
    if (bytes == newFigure + "\x1A")
        return "the new figure";
    if (bytes == laterFigure + "\x1A")
        return "the later figure";
    if (bytes == laterFigure)
        return "the mended figure";
    if (bytes.size() < 100)
        return bytes;
    return "something else of " + std::to_string(bytes.size()) + " bytes";
}

void Save(const std::filesystem::path& folder, const std::string& name, const std::string& lines) {
    DriveMap map;
    map.folders[2] = folder;
    Drives drives(map);
    drives.openForWrite(name);
    drives.write(lines);
    drives.close();
}

// A start of the program on the folder: its drives made.
void Start(const std::filesystem::path& folder) {
    DriveMap map;
    map.folders[2] = folder;
    Drives drives(map);
}

bool RootOrSkip() {
    return ::geteuid() == 0;
}

// Runs `body` in a child process as the user (0: the superuser): whether it ended normally.
template <typename Body>
bool AsUser(uid_t user, Body body) {
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (user != 0 && (::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0))
            ::_exit(99);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The file whose change stops the saver, and how.
std::filesystem::path watchedFile;
int stopSignal = SIGKILL;
void StopOnceTheFileChanged() {
    char bytes[2] = {};
    const int file = ::open(watchedFile.c_str(), O_RDONLY | O_CLOEXEC);
    const bool changed = file >= 0 && ::pread(file, bytes, 2, 0) == 2 && bytes[1] != '1';
    if (file >= 0)
        ::close(file);
    if (changed) {
        systemcalls::Watch(nullptr);
        ::raise(stopSignal);
    }
}

std::vector<std::string> Journals(const std::filesystem::path& folder) {
    std::vector<std::string> journals;
    for (const std::string& name : testing::FolderNames(folder)) {
        const std::optional<Leftover> leftover = LeftoverOf(name);
        if (leftover && leftover->kind == LeftoverKind::journal)
            journals.push_back(name);
    }
    return journals;
}

// A save of the new figure over the file, stopped (by the signal) as soon as the file has begun
// to change, by a child of the user: the child (killed and reaped, or stopped) and the journal
// it left ("" for none).
struct Stopped {
    pid_t saver = -1;
    std::string journal;
};
Stopped StoppedSave(const std::filesystem::path& folder, const std::string& name, uid_t user,
                    int signal = SIGKILL) {
    const std::vector<std::string> before = Journals(folder);
    const pid_t saver = ::fork();
    if (saver == 0) {
        if (user != 0 && (::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0))
            ::_exit(99);
        watchedFile = folder / name;
        stopSignal = signal;
        DriveMap map;
        map.folders[2] = folder;
        Drives drives(map);
        drives.openForWrite(name);
        drives.write(newFigure);
        systemcalls::Watch(StopOnceTheFileChanged);
        drives.close();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(saver, &status, signal == SIGSTOP ? WUNTRACED : 0);
    const bool stopped = signal == SIGSTOP ? WIFSTOPPED(status) : WIFSIGNALED(status);
    EXPECT_TRUE(stopped) << "the save went through";
    for (const std::string& journal : Journals(folder)) {
        if (std::find(before.begin(), before.end(), journal) == before.end())
            return {saver, journal};
    }
    return {saver, ""};
}

// A journal's text with the fields of its header line changed (by their place: device, inode,
// name length, old size, ...) and its file's name changed from `oldName` to `newName`.
std::string Edited(const std::string& journal,
                   const std::vector<std::pair<int, std::string>>& fields,
                   const std::string& oldName = "", const std::string& newName = "") {
    const std::size_t line = journal.find('\n') + 1;
    const std::size_t end = journal.find('\n', line);
    std::istringstream in(journal.substr(line, end - line));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    for (const auto& [place, value] : fields)
        words.at(static_cast<std::size_t>(place)) = value;
    std::string name = oldName;
    if (!newName.empty()) {
        words.at(2) = std::to_string(newName.size());
        name = newName;
    }
    std::string text = journal.substr(0, line);
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i ? " " : "") + words[i];
    return text + "\n" + name + journal.substr(end + 1 + oldName.size());
}

// The journal's text made to name another file of the folder.
std::string Retargeted(const std::string& journal, const std::string& oldName,
                       const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return Edited(journal,
                  {{0, std::to_string(static_cast<unsigned long long>(status.st_dev))},
                   {1, std::to_string(static_cast<unsigned long long>(status.st_ino))}},
                  oldName, file.filename().string());
}

// A journal's name for a writer that is no longer alive.
std::string DeadWritersJournalName(char digit) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return ".trimensa-" + std::to_string(child) + "-" + std::string(16, digit) + ".old";
}

void WriteFileAs(const std::filesystem::path& file, const std::string& bytes, uid_t user,
                 mode_t rights) {
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, rights);
    ASSERT_GE(out, 0) << file;
    ASSERT_EQ(::write(out, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(::fchmod(out, rights), 0);
    ASSERT_EQ(::fchown(out, user, user), 0);
    ::close(out);
}

// A file of two names (so that a save writes it over in place), holding the old figure.
void LinkedFile(const std::filesystem::path& file, const std::filesystem::path& link, uid_t user) {
    WriteFileAs(file, oldFigure, user, 0644);
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
}

TEST(JournalTrust, AnotherUsersJournalsInASharedFolderChangeNothing) {
    if (!RootOrSkip())
        GTEST_SKIP() << "two users are made up by the superuser only";
    ScratchFolder shared;
    ScratchFolder elsewhere;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    ASSERT_EQ(::chmod(elsewhere.path().c_str(), 0777), 0);
    const std::filesystem::path mine = shared.path() / "MINE.FIG";
    const std::filesystem::path notes = shared.path() / "notes.txt";
    WriteFileAs(mine, " 7 \r\n\x1A", victim, 0644);
    WriteFileAs(notes, "the victim's notes\n", victim, 0644);
    WriteFileAs(shared.path() / "ROOT.FIG", " 8 \r\n\x1A", 0, 0644);

    // The attacker's own file of two names, a save of it killed half-way, and journals made
    // from that one for the others' files.
    LinkedFile(shared.path() / "BAIT.FIG", elsewhere.path() / "BAIT.FIG", attacker);
    const Stopped killed = StoppedSave(shared.path(), "BAIT.FIG", attacker);
    ASSERT_FALSE(killed.journal.empty());
    const std::string journal = FileBytes(shared.path() / killed.journal);
    const std::string half = FileBytes(shared.path() / "BAIT.FIG");
    ASSERT_NE(half, oldFigure);
    ASSERT_TRUE(AsUser(attacker, [&] {
        for (const std::filesystem::path& target : {mine, notes, shared.path() / "ROOT.FIG"}) {
            const std::string name = DeadWritersJournalName('a');
            const int out =
                ::open((shared.path() / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            const std::string forged = Retargeted(journal, "BAIT.FIG", target);
            if (out < 0 ||
                ::write(out, forged.data(), forged.size()) != static_cast<ssize_t>(forged.size()))
                ::_exit(1);
            ::close(out);
        }
    }));
    const std::set<std::string> names = shared.names();
    ASSERT_EQ(Journals(shared.path()).size(), 4u);

    // The victim starts twice, and says once for each journal that it left it alone.
    const std::filesystem::path said = elsewhere.path() / "said";
    ASSERT_TRUE(AsUser(victim, [&] {
        const int to = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(to, 2);
        Start(shared.path());
        Start(shared.path());
        Save(shared.path(), "OTHER.FIG", " 5 \r\n");
    }));
    // The superuser starts there too.
    Start(shared.path());

    EXPECT_EQ(What(FileBytes(mine)), " 7 \r\n\x1A");
    EXPECT_EQ(What(FileBytes(notes)), "the victim's notes\n");
    EXPECT_EQ(What(FileBytes(shared.path() / "ROOT.FIG")), " 8 \r\n\x1A");
    EXPECT_TRUE(FileBytes(shared.path() / "BAIT.FIG") == half)
        << What(FileBytes(shared.path() / "BAIT.FIG"));  // not the victim's to put right
    EXPECT_EQ(Journals(shared.path()).size(), 4u);
    std::istringstream lines(FileBytes(said));
    int sayings = 0;
    for (std::string line; std::getline(lines, line);)
        sayings += line.find(".old") != std::string::npos;
    EXPECT_EQ(sayings, 4) << FileBytes(said);

    // The attacker's own start puts its own file right and leaves the others' files alone.
    ASSERT_TRUE(AsUser(attacker, [&] { Start(shared.path()); }));
    EXPECT_TRUE(FileBytes(shared.path() / "BAIT.FIG") == oldFigure)
        << What(FileBytes(shared.path() / "BAIT.FIG"));
    EXPECT_EQ(What(FileBytes(mine)), " 7 \r\n\x1A");
    EXPECT_EQ(What(FileBytes(notes)), "the victim's notes\n");
    EXPECT_EQ(What(FileBytes(shared.path() / "ROOT.FIG")), " 8 \r\n\x1A");
    EXPECT_EQ(Journals(shared.path()).size(), 3u);
}

TEST(JournalTrust, OnlyAPrivateJournalOfOneNameForTheUsersOwnFileIsPutBack) {
    if (!RootOrSkip())
        GTEST_SKIP() << "a file of another user is made by the superuser only";
    enum class Change { none, rightsOpened, secondName, fileGivenAway, madeForAnotherFile };
    const std::pair<Change, const char*> cases[] = {
        {Change::none, "as it was left"},
        {Change::rightsOpened, "readable by others"},
        {Change::secondName, "with a second name"},
        {Change::fileGivenAway, "its file given to another user"},
        {Change::madeForAnotherFile, "edited to name another file"},
    };
    for (const auto& [change, what] : cases) {
        ScratchFolder folder;
        ScratchFolder elsewhere;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
        ASSERT_EQ(::chmod(elsewhere.path().c_str(), 0777), 0);
        const std::filesystem::path file = folder.path() / "CUBE.FIG";
        const std::filesystem::path notes = folder.path() / "notes.txt";
        LinkedFile(file, elsewhere.path() / "CUBE.FIG", victim);
        WriteFileAs(notes, "notes\n", victim, 0644);
        const Stopped killed = StoppedSave(folder.path(), "CUBE.FIG", victim);
        ASSERT_FALSE(killed.journal.empty()) << what;
        const std::filesystem::path journal = folder.path() / killed.journal;
        const std::string half = FileBytes(file);
        switch (change) {
            case Change::none:
                break;
            case Change::rightsOpened:
                ASSERT_EQ(::chmod(journal.c_str(), 0644), 0);
                break;
            case Change::secondName:
                ASSERT_EQ(::link(journal.c_str(), (elsewhere.path() / "kept").c_str()), 0);
                break;
            case Change::fileGivenAway:
                ASSERT_EQ(::chown(file.c_str(), attacker, attacker), 0);
                ASSERT_EQ(::chmod(file.c_str(), 0666), 0);  // which the victim may write
                break;
            case Change::madeForAnotherFile: {
                const std::string edited = Retargeted(FileBytes(journal), "CUBE.FIG", notes);
                ASSERT_EQ(::unlink(journal.c_str()), 0);
                WriteFileAs(journal, edited, victim, 0600);
                break;
            }
        }
        ASSERT_TRUE(AsUser(victim, [&] { Start(folder.path()); })) << what;
        EXPECT_EQ(What(FileBytes(notes)), "notes\n") << what;
        if (change == Change::none) {
            EXPECT_TRUE(FileBytes(file) == oldFigure) << What(FileBytes(file)) << what;
            EXPECT_TRUE(Journals(folder.path()).empty()) << what;
        } else {
            EXPECT_TRUE(FileBytes(file) == half) << What(FileBytes(file)) << what;
            // The user's own journal naming a file not as a killed save left it is stale and
            // goes; the others stay.
            EXPECT_EQ(Journals(folder.path()).size(),
                      change == Change::madeForAnotherFile ? 0u : 1u)
                << what;
        }
    }
}

// The folder D1 with X.FIG, which is also LINK.FIG in D2, and a save of X.FIG killed half-way.
class KilledLinkedSave : public ::testing::Test {
  protected:
    KilledLinkedSave() {
        LinkedFile(file(), other.path() / "LINK.FIG", 0);
        killed = StoppedSave(folder.path(), "X.FIG", 0);
        EXPECT_FALSE(killed.journal.empty());
        EXPECT_NE(FileBytes(file()), oldFigure);
    }
    std::filesystem::path file() const { return folder.path() / "X.FIG"; }

    ScratchFolder folder;
    ScratchFolder other;
    Stopped killed;
};

TEST_F(KilledLinkedSave, ASaveThroughAnotherNameMakesTheJournalStale) {
    Save(other.path(), "LINK.FIG", laterFigure);
    Start(folder.path());
    EXPECT_TRUE(FileBytes(file()) == laterFigure + "\x1A") << What(FileBytes(file()));
    EXPECT_TRUE(FileBytes(other.path() / "LINK.FIG") == laterFigure + "\x1A")
        << What(FileBytes(other.path() / "LINK.FIG"));
    EXPECT_TRUE(Journals(folder.path()).empty());
}

TEST_F(KilledLinkedSave, AFileMendedByHandMakesTheJournalStale) {
    {
        const int out = ::open(file().c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(out, 0);
        ASSERT_EQ(::write(out, laterFigure.data(), laterFigure.size()),
                  static_cast<ssize_t>(laterFigure.size()));
        ::close(out);
    }
    Start(folder.path());
    EXPECT_TRUE(FileBytes(file()) == laterFigure) << What(FileBytes(file()));
}

TEST_F(KilledLinkedSave, AJournalNamingALiveProcessIsStillOneOfADeadWriter) {
    // Process numbers are used again: the number in the journal's name is now a live process's.
    const pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string renamed = ".trimensa-" + std::to_string(alive) + "-" +
                                killed.journal.substr(killed.journal.rfind('-') + 1);
    ASSERT_EQ(::rename((folder.path() / killed.journal).c_str(), (folder.path() / renamed).c_str()),
              0);
    Save(folder.path(), "X.FIG", laterFigure);
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
    Start(folder.path());
    EXPECT_TRUE(FileBytes(file()) == laterFigure + "\x1A") << What(FileBytes(file()));
    EXPECT_TRUE(Journals(folder.path()).empty());
}

TEST(JournalTrust, ALiveWritersJournalIsLeftUntilItsWriterIsGone) {
    ScratchFolder folder;
    ScratchFolder other;
    LinkedFile(folder.path() / "X.FIG", other.path() / "LINK.FIG", ::geteuid());
    const Stopped stopped = StoppedSave(folder.path(), "X.FIG", 0, SIGSTOP);
    ASSERT_FALSE(stopped.journal.empty());
    const std::string half = FileBytes(folder.path() / "X.FIG");
    Start(folder.path());
    EXPECT_TRUE(FileBytes(folder.path() / "X.FIG") == half)
        << What(FileBytes(folder.path() / "X.FIG"));
    EXPECT_EQ(Journals(folder.path()).size(), 1u);
    ::kill(stopped.saver, SIGKILL);
    ::waitpid(stopped.saver, nullptr, 0);
    Start(folder.path());
    EXPECT_TRUE(FileBytes(folder.path() / "X.FIG") == oldFigure)
        << What(FileBytes(folder.path() / "X.FIG"));
    EXPECT_TRUE(Journals(folder.path()).empty());
}

TEST_F(KilledLinkedSave, AJournalClaimingMoreThanAnyFileRewrittenIsLeftUnread) {
    // Its header claims an old content of 8 GiB, which the file's size agrees with; the disk
    // holds next to nothing of it.
    const std::filesystem::path journal = folder.path() / killed.journal;
    const std::string claimed = std::to_string(8ll << 30);
    const std::string sparse = Edited(FileBytes(journal), {{3, claimed}}, "X.FIG", "X.FIG");
    const std::string header = sparse.substr(0, sparse.find("X.FIG") + 5);
    ASSERT_EQ(::unlink(journal.c_str()), 0);
    WriteFileAs(journal, header, 0, 0600);
    const off_t size = static_cast<off_t>(header.size()) + (8ll << 30) + 17;
    ASSERT_EQ(::truncate(journal.c_str(), size), 0);
    const int out = ::open(journal.c_str(), O_WRONLY);
    ASSERT_EQ(::pwrite(out, "\n", 1, size - 1), 1);  // its last line ends as a whole one's does
    ::close(out);
    const std::string half = FileBytes(file());
    Start(folder.path());
    EXPECT_EQ(Journals(folder.path()).size(), 1u);
    EXPECT_TRUE(FileBytes(file()) == half) << What(FileBytes(file()));
}

}  // namespace
}  // namespace trimensa
