// A process killed at any moment of a save leaves the old figure or the new one, complete, under
// every name of the file. A file of one name is replaced by a rename, so that it is whole at
// every instant; a file of several names is written over in place under a journal, so that a
// kill in the middle leaves the journal, and the next start or save in that folder puts the old
// figure back. Readers of the program never see half a file. Kills come at random moments and
// at each system call of a save in turn; TRIMENSA_KILLS sets how many random ones (200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "storage/Drives.h"
#include "storage/SystemCalls.h"
#include "storage/TemporaryNames.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa {
namespace {

using testing::FileBytes;
using testing::ScratchFolder;

// A figure file of many lines, so that a save takes many writes; each one's lines are its mark.
std::string Lines(char mark, int count = 2000) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += std::string(" ") + mark + " \r\n";
    return lines;
}

void Save(Drives& drives, const std::string& lines, std::size_t piece = 60) {
    drives.openForWrite("CUBE.FIG");
    for (std::size_t at = 0; at < lines.size(); at += piece)
        drives.write(std::string_view(lines).substr(at, piece));
    drives.close();
}

int Leftovers(const ScratchFolder& folder, LeftoverKind kind) {
    int count = 0;
    for (const std::string& name : folder.names()) {
        const std::optional<Leftover> leftover = LeftoverOf(name);
        count += leftover && leftover->kind == kind;
    }
    return count;
}

int KillsAsked() {
    const char* asked = std::getenv("TRIMENSA_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 200;
}

pid_t Reaped(pid_t process) {
    int status = 0;
    EXPECT_EQ(::waitpid(process, &status, 0), process);
    return WIFSIGNALED(status) ? process : -1;
}

// A saver that goes back and forth between the two figures, beginning with the first given,
// killed at a random moment within its first few saves; whether it was killed.
bool KillASaverAtRandom(const DriveMap& map, const std::string (&figures)[2], unsigned first,
                        std::mt19937& random, unsigned withinMicroseconds) {
    const pid_t saver = ::fork();
    if (saver < 0)
        return false;
    if (saver == 0) {
        Drives drives(map);
        for (unsigned round = first;; ++round)
            Save(drives, figures[round % 2]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % withinMicroseconds));
    ::kill(saver, SIGKILL);
    return Reaped(saver) == saver;
}

// CUBE.FIG on drive C, holding the first of two figures.
class SavedFile : public ::testing::Test {
  protected:
    SavedFile() {
        map.folders[2] = folder.path();
        Drives drives(map);
        Save(drives, figures[0]);
    }

    ScratchFolder folder;
    DriveMap map;
    const std::string figures[2] = {Lines('1'), Lines('2')};
};

using CrashSafety = SavedFile;

TEST_F(CrashSafety, AKilledSaveLeavesTheOldOrTheNewFigureAndNoPileOfTemporaries) {
    std::mt19937 random(20261222);
    constexpr int kills = 60;
    for (int kill = 0; kill < kills; ++kill) {
        // Each saver begins with the figure the file does not hold.
        const unsigned first = folder.read("CUBE.FIG") == figures[0] + "\x1A" ? 1 : 0;
        ASSERT_TRUE(KillASaverAtRandom(map, figures, first, random, 4000));

        const std::string file = folder.read("CUBE.FIG");
        const std::string expected[] = {figures[0] + "\x1A", figures[1] + "\x1A"};
        EXPECT_TRUE(file == expected[0] || file == expected[1])
            << "kill " << kill << ": " << file.size() << " bytes";
        EXPECT_LE(Leftovers(folder, LeftoverKind::temporary), 1) << "kill " << kill;
    }
    Drives drives(map);
    Save(drives, figures[0]);
    EXPECT_EQ(folder.names(), std::set<std::string>{"CUBE.FIG"});
}

// CUBE.FIG, with a second name beside it and a third in another folder.
class LinkedFile : public SavedFile {
  protected:
    LinkedFile() {
        EXPECT_EQ(::link(Name("CUBE.FIG").c_str(), Name("SAME.FIG").c_str()), 0);
        EXPECT_EQ(::link(Name("CUBE.FIG").c_str(), (elsewhere.path() / "COPY").c_str()), 0);
        inode = Status().st_ino;
    }
    std::filesystem::path Name(const char* name) const { return folder.path() / name; }
    struct stat Status() const {
        struct stat status {};
        EXPECT_EQ(::stat(Name("CUBE.FIG").c_str(), &status), 0);
        return status;
    }
    std::vector<std::string> Contents() const {
        return {folder.read("CUBE.FIG"), folder.read("SAME.FIG"), elsewhere.read("COPY")};
    }
    bool IsWhole(const std::string& content) const {
        return content == figures[0] + "\x1A" || content == figures[1] + "\x1A";
    }
    // Every name holds the same figure, whole, and the file is still the one of three names.
    void ExpectWholeUnderEveryName(const std::string& when) const {
        const std::vector<std::string> contents = Contents();
        EXPECT_TRUE(IsWhole(contents[0])) << when << ": " << contents[0].size() << " bytes";
        EXPECT_EQ(contents[1], contents[0]) << when;
        EXPECT_EQ(contents[2], contents[0]) << when;
        EXPECT_EQ(Status().st_ino, inode) << when;
        EXPECT_EQ(Status().st_nlink, 3u) << when;
    }
    // A start on the folder (its drives made), or a save there.
    void PutRight(bool byAStart, const std::string& figure) const {
        Drives drives(map);
        if (!byAStart)
            Save(drives, figure);
    }
    unsigned FigureNotHeld() const { return folder.read("CUBE.FIG") == figures[0] + "\x1A"; }

    ScratchFolder elsewhere;
    ino_t inode = 0;
};

TEST_F(LinkedFile, AKilledSaveLeavesEveryNameWholeOrAJournalThatPutsItRight) {
    std::mt19937 random(20261223);
    const int kills = KillsAsked();
    int inTheMiddle = 0;  // kills that left a journal
    for (int kill = 0; kill < kills; ++kill) {
        const std::string when = "kill " + std::to_string(kill);
        ASSERT_TRUE(KillASaverAtRandom(map, figures, FigureNotHeld(), random, 6000));

        const int journals = Leftovers(folder, LeftoverKind::journal);
        EXPECT_LE(journals, 1) << when;
        EXPECT_LE(Leftovers(folder, LeftoverKind::temporary), 1) << when;
        if (journals == 0)
            ExpectWholeUnderEveryName(when + ", no journal");
        inTheMiddle += journals;
        PutRight(kill % 2 == 0, figures[kill % 3 == 0]);
        ExpectWholeUnderEveryName(when + ", put right");
        EXPECT_EQ(folder.names(), (std::set<std::string>{"CUBE.FIG", "SAME.FIG"})) << when;
    }
    // The kills did come while the file was being written over.
    EXPECT_GT(inTheMiddle, 0);
    std::printf("%d kills, %d of them while the file was written over\n", kills, inTheMiddle);
}

// The system calls a save makes are counted; the k-th kills the saver.
int callsToKillAt = 0;
int callsMade = 0;
void KillAtTheChosenCall() {
    if (++callsMade == callsToKillAt)
        ::raise(SIGKILL);
}

// Kills a save of the figure the file does not hold at its k-th system call, for every k until
// a save goes through; the number of calls a save makes.
template <typename Check>
int KillAtEachCall(const DriveMap& map, const std::string& newFigure, Check check) {
    for (int k = 1;; ++k) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            Drives drives(map);
            callsToKillAt = k;
            systemcalls::Watch(KillAtTheChosenCall);
            Save(drives, newFigure, 4096);
            ::_exit(0);
        }
        if (Reaped(saver) != saver)
            return k - 1;  // the save went through
        check(k);
    }
}

TEST_F(LinkedFile, AKillAtEachSystemCallOfASaveLeavesEveryNameWholeOnceAStartOrSaveHasCome) {
    // Large enough that the copy over the file takes several writes.
    const std::string bigger[] = {Lines('3', 30000), Lines('4', 20000)};
    {
        Drives drives(map);
        Save(drives, bigger[0]);
    }
    bool byAStart = true;
    int journals = 0;
    const int calls = KillAtEachCall(map, bigger[1], [&](int k) {
        const std::string when = "killed at call " + std::to_string(k);
        const auto isWhole = [&](const std::string& content) {
            return content == bigger[0] + "\x1A" || content == bigger[1] + "\x1A";
        };
        const bool journal = Leftovers(folder, LeftoverKind::journal) == 1;
        journals += journal;
        // Without a journal every name is whole already; with one, the file may be half new.
        for (const std::string& content : Contents()) {
            EXPECT_TRUE(journal || isWhole(content)) << when << ": " << content.size() << " bytes";
        }
        PutRight(byAStart, bigger[0]);
        byAStart = !byAStart;
        const std::vector<std::string> contents = Contents();
        EXPECT_TRUE(isWhole(contents[0])) << when << ": " << contents[0].size() << " bytes";
        EXPECT_EQ(contents[1], contents[0]) << when;
        EXPECT_EQ(contents[2], contents[0]) << when;
        EXPECT_EQ(Status().st_ino, inode) << when;
        EXPECT_EQ(folder.names(), (std::set<std::string>{"CUBE.FIG", "SAME.FIG"})) << when;
        // The next saver begins from the old figure again.
        Drives drives(map);
        Save(drives, bigger[0]);
    });
    EXPECT_GT(calls, 20);
    EXPECT_GT(journals, 5);  // kills between the journal's making and its removal
    std::printf("a save of %d system calls, killed at each; %d kills left a journal\n", calls,
                journals);
    EXPECT_EQ(Contents()[0], bigger[1] + "\x1A");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"CUBE.FIG", "SAME.FIG"}));
}

TEST_F(CrashSafety, AKillAtEachSystemCallOfARenamingSaveLeavesTheFileWhole) {
    const int calls = KillAtEachCall(map, figures[1], [&](int k) {
        const std::string file = folder.read("CUBE.FIG");
        EXPECT_TRUE(file == figures[0] + "\x1A" || file == figures[1] + "\x1A")
            << "killed at call " << k << ": " << file.size() << " bytes";
        EXPECT_EQ(Leftovers(folder, LeftoverKind::journal), 0);
        Drives started(map);
        EXPECT_EQ(folder.names(), std::set<std::string>{"CUBE.FIG"}) << "killed at call " << k;
        Save(started, figures[0]);
    });
    EXPECT_GT(calls, 5);
    EXPECT_EQ(folder.read("CUBE.FIG"), figures[1] + "\x1A");
}

TEST_F(LinkedFile, AReaderNeverSeesHalfAFileUnderAnyName) {
    const std::string bigger[] = {Lines('5', 30000), Lines('6', 20000)};
    {
        Drives drives(map);
        Save(drives, bigger[0]);
    }
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        Drives drives(map);
        for (unsigned round = 1;; ++round)
            Save(drives, bigger[round % 2], 65536);
    }
    const std::unique_ptr<FileSystem> files = NewHostFileSystem();
    const std::filesystem::path names[] = {Name("CUBE.FIG"), Name("SAME.FIG"),
                                           elsewhere.path() / "COPY"};
    int reads = 0, changes = 0;
    std::string last;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (std::chrono::steady_clock::now() < until) {
        for (const std::filesystem::path& name : names) {
            const FileSystem::Content content = files->read(name);
            ASSERT_EQ(content.failure, 0);
            ++reads;
            changes += content.bytes != last;
            last = content.bytes;
            EXPECT_TRUE(content.bytes == bigger[0] + "\x1A" || content.bytes == bigger[1] + "\x1A")
                << name << " read " << reads << ": " << content.bytes.size() << " bytes";
        }
    }
    ::kill(saver, SIGKILL);
    Reaped(saver);
    EXPECT_GT(changes, 10);  // the reads did come during saves
    std::printf("%d reads, %d changes of content\n", reads, changes);
}

}  // namespace
}  // namespace trimensa
