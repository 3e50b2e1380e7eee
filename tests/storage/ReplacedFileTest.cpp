// A save over a file keeps what the user gave it: its rights, owner and group, and all its
// names; a file the user may not write is a write-protected disk. The temporary files of saves
// that were killed part-way are removed by the next save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/Drives.h"
#include "storage/TemporaryNames.h"
#include "tests/support/ScratchFolder.h"
#include "tests/text/FailureOf.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

using testing::FailureOf;
using testing::ScratchFolder;

const std::string oldFile = " 1 \r\n\x1A";
const std::string newFile = " 2 \r\n\x1A";

class ReplacedFile : public ::testing::Test {
  protected:
    ReplacedFile() {
        DriveMap map;
        map.folders[2] = folder.path();
        drives = std::make_unique<Drives>(map);
    }
    // Saves " 2 " as the file: the failure number, or 0.
    int Save(const std::string& name) {
        return FailureOf([&] {
            drives->openForWrite(name);
            drives->write(" 2 \r\n");
            drives->close();
        });
    }
    struct stat Status(const std::string& name) const {
        struct stat status {};
        EXPECT_EQ(::lstat((folder.path() / name).c_str(), &status), 0) << name;
        return status;
    }

    ScratchFolder folder;
    std::unique_ptr<Drives> drives;
};

TEST_F(ReplacedFile, KeepsItsRights) {
    for (const mode_t mode : {0600, 0640, 0664, 0604, 0755}) {
        folder.write("CUBE.FIG", oldFile);
        ASSERT_EQ(::chmod((folder.path() / "CUBE.FIG").c_str(), mode), 0);
        ASSERT_EQ(Save("CUBE.FIG"), 0) << std::oct << mode;
        EXPECT_EQ(Status("CUBE.FIG").st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(folder.read("CUBE.FIG"), newFile);
    }
}

TEST_F(ReplacedFile, ANewFileGetsTheUsualRights) {
    for (const mode_t mask : {022, 077, 002}) {
        const mode_t before = ::umask(mask);
        const std::string name = "NEW" + std::to_string(mask) + ".FIG";
        EXPECT_EQ(Save(name), 0);
        ::umask(before);
        EXPECT_EQ(Status(name).st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    }
}

TEST_F(ReplacedFile, KeepsItsOwnerAndGroupWhereTheProcessMayGiveThem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file away";
    folder.write("CUBE.FIG", oldFile);
    ASSERT_EQ(::chown((folder.path() / "CUBE.FIG").c_str(), 65534, 65534), 0);
    ASSERT_EQ(Save("CUBE.FIG"), 0);
    EXPECT_EQ(Status("CUBE.FIG").st_uid, 65534u);
    EXPECT_EQ(Status("CUBE.FIG").st_gid, 65534u);
    EXPECT_EQ(folder.read("CUBE.FIG"), newFile);
}

// Even the superuser, who could write it, leaves a file alone that has no write right at all.
TEST_F(ReplacedFile, AFileWithoutWriteRightActsAsAWriteProtectedDisk) {
    for (const mode_t mode : {0444, 0400, 0000}) {
        folder.write("CUBE.FIG", oldFile);
        ASSERT_EQ(::chmod((folder.path() / "CUBE.FIG").c_str(), mode), 0);
        EXPECT_EQ(Save("CUBE.FIG"), failure::diskWriteProtect) << std::oct << mode;
        EXPECT_EQ(drives->openCount(), 0);
        EXPECT_EQ(Status("CUBE.FIG").st_mode & 07777, mode);
        ASSERT_EQ(::chmod((folder.path() / "CUBE.FIG").c_str(), 0644), 0);
        EXPECT_EQ(folder.read("CUBE.FIG"), oldFile);
        EXPECT_EQ(folder.names(), std::set<std::string>{"CUBE.FIG"});
    }
}

TEST_F(ReplacedFile, AFileOfSeveralNamesGetsTheNewContentUnderEveryName) {
    ScratchFolder elsewhere;
    folder.write("CUBE.FIG", oldFile);
    ASSERT_EQ(::link((folder.path() / "CUBE.FIG").c_str(), (folder.path() / "SAME.FIG").c_str()),
              0);
    ASSERT_EQ(::link((folder.path() / "CUBE.FIG").c_str(), (elsewhere.path() / "copy").c_str()), 0);
    const ino_t inode = Status("CUBE.FIG").st_ino;
    ASSERT_EQ(::chmod((folder.path() / "CUBE.FIG").c_str(), 0640), 0);

    ASSERT_EQ(Save("CUBE.FIG"), 0);
    EXPECT_EQ(folder.read("CUBE.FIG"), newFile);
    EXPECT_EQ(folder.read("SAME.FIG"), newFile);
    EXPECT_EQ(elsewhere.read("copy"), newFile);
    EXPECT_EQ(Status("CUBE.FIG").st_ino, inode);
    EXPECT_EQ(Status("CUBE.FIG").st_nlink, 3u);
    EXPECT_EQ(Status("CUBE.FIG").st_mode & 07777, 0640u);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"CUBE.FIG", "SAME.FIG"}));

    // A shorter content leaves nothing of the longer one behind.
    folder.write("SAME.FIG", " 1 \r\n 2 \r\n 3 \r\n\x1A");
    ASSERT_EQ(Save("CUBE.FIG"), 0);
    EXPECT_EQ(elsewhere.read("copy"), newFile);
}

// A process number that is surely no longer in use: a child that has ended and been reaped.
long EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(ReplacedFile, ASaveRemovesWhatKilledSavesLeftAndNothingElse) {
    const std::string random = "0123456789abcdef";
    const std::string stale = ".trimensa-" + std::to_string(EndedProcess()) + "-" + random + ".tmp";
    const std::string live = ".trimensa-" + std::to_string(::getppid()) + "-" + random + ".tmp";
    const std::string own = ".trimensa-" + std::to_string(::getpid()) + "-" + random + ".tmp";
    const std::set<std::string> kept = {
        live,
        own,
        ".trimensa-1-short.tmp",
        ".trimensa-x-" + random + ".tmp",
        ".trimensa-" + std::to_string(EndedProcess()) + "-" + random + ".old",
        "NOTES.TXT",
    };
    const std::string counted = ".trimensa-" + std::to_string(EndedProcess()) + "-77.tmp";
    folder.write(stale, "half a figure");
    folder.write(counted, "left by an earlier version");
    for (const std::string& name : kept)
        folder.write(name, "kept");

    ASSERT_EQ(Save("CUBE.FIG"), 0);
    std::set<std::string> expected = kept;
    expected.insert("CUBE.FIG");
    EXPECT_EQ(folder.names(), expected);
}

// The process and the kind of a leftover's name, as "PID kind"; "none" for any other name.
std::string Owner(std::string_view name) {
    const std::optional<Leftover> leftover = LeftoverOf(name);
    if (!leftover)
        return "none";
    return std::to_string(leftover->process) +
           (leftover->kind == LeftoverKind::journal ? " journal" : " temporary");
}

TEST(TemporaryNames, AreUnpredictableAndTellTheirProcessAndKind) {
    const std::string first = NewTemporaryName();
    const std::string second = NewTemporaryName();
    const std::string self = std::to_string(::getpid());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.front(), '.');
    EXPECT_EQ(Owner(first), self + " temporary");
    EXPECT_EQ(Owner(second), self + " temporary");
    EXPECT_EQ(Owner(NewJournalName()), self + " journal");
    EXPECT_EQ(NewJournalName().front(), '.');
    // Not a count: the random parts differ in most of their digits, not just the last.
    ASSERT_EQ(first.size(), second.size());
    int differing = 0;
    for (std::size_t i = first.rfind('-'); i < first.size(); ++i)
        differing += first[i] != second[i];
    EXPECT_GE(differing, 4) << first << " " << second;
    EXPECT_EQ(Owner(".trimensa-4242-17.tmp"), "4242 temporary");  // an earlier version's
    EXPECT_EQ(Owner(".trimensa-12-0123456789abcdef.old"), "12 journal");
    for (const char* other :
         {"CUBE.FIG", ".trimensa-.tmp", ".trimensa--5-0123456789abcdef.tmp",
          ".trimensa-12-0123456789ABCDEF.tmp", ".trimensa-12-.tmp", ".trimensa-12-12345678901.tmp",
          ".trimensa-12-0123456789abcde.tmp", ".trimensa-12-17.old", ".trimensa-12-.old"}) {
        EXPECT_EQ(Owner(other), "none") << other;
    }
}

}  // namespace
}  // namespace trimensa
