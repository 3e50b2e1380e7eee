/*
 * A PersistingFileSystem wraps the host's file system and passes saves, reads, listings and
 * removals under its root on to a DriveStorage; these tests pin down which calls it makes and in
 * what order. NotingStorage stands in for the browser's storage and notes each call as text, while
 * Drives joins it to real files in a scratch folder. A test acts through files, then compares
 * storage.calls with the folder's own contents.
 */
#include "frontends/web/PersistingFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/AtomicFile.h"
#include "tests/support/ScratchFolder.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

using testing::FileBytes;
using testing::ScratchFolder;

// Storage that notes every call; a store sees the target as it was before the save.
class NotingStorage final : public DriveStorage {
  public:
    // Both files are read during the call: once the save is over, the temporary is gone and the
    // target holds the new bytes. The note leaves out the temporary's name and tells it by its
    // bytes.
    int store(const std::filesystem::path& from, const std::filesystem::path& to) override {
        calls.push_back("store " + to.filename().string() + " <- " + FileBytes(from));
        targetWhenStored = FileBytes(to);
        return failure;
    }
    void unstore(const std::filesystem::path& file) noexcept override {
        calls.push_back("unstore " + file.filename().string());
    }
    void refresh(const std::filesystem::path& entry) override {
        calls.push_back("refresh " + entry.filename().string());
    }
    std::string failureReason() const override { return "the browser's storage is full"; }

    std::vector<std::string> calls;
    std::string targetWhenStored;
    // Zero lets a store succeed; any other value is what each later store returns as its failure.
    int failure = 0;
};

// The order of the members matters: root, driveC and files are built from those above them, and
// files is destroyed before the storage and the folder it works on.
struct Drives {
    ScratchFolder scratch;
    std::filesystem::path root = scratch.path() / "drives";
    std::filesystem::path driveC = root / "C";
    NotingStorage storage;
    PersistingFileSystem files{NewHostFileSystem(), storage, root};

    Drives() {
        std::filesystem::create_directories(driveC);
        // Written past files, so that storage.calls is still empty when a test begins.
        scratch.write("drives/C/CUBE.FIG", "old");
    }
};

TEST(PersistingFileSystem, ASaveStoresItsOwnFileBeforeItTakesTheOldOnesPlace) {
    Drives drives;
    ASSERT_EQ(WriteFileAtomically(drives.files, drives.driveC / "CUBE.FIG", "new"), 0);
    EXPECT_EQ(drives.storage.calls, std::vector<std::string>{"store CUBE.FIG <- new"});
    EXPECT_EQ(drives.storage.targetWhenStored, "old");
    EXPECT_EQ(FileBytes(drives.driveC / "CUBE.FIG"), "new");
    EXPECT_EQ(testing::FolderNames(drives.driveC), std::set<std::string>{"CUBE.FIG"});
}

TEST(PersistingFileSystem, AFullStorageFailsTheSaveAndKeepsTheOldFile) {
    Drives drives;
    drives.storage.failure = failure::diskFull;
    EXPECT_EQ(WriteFileAtomically(drives.files, drives.driveC / "CUBE.FIG", "new"),
              failure::diskFull);
    EXPECT_EQ(drives.files.failureReason(), "the browser's storage is full");
    EXPECT_EQ(FileBytes(drives.driveC / "CUBE.FIG"), "old");
    // The temporary is removed, and was never stored, so storage is not asked to remove it.
    EXPECT_EQ(testing::FolderNames(drives.driveC), std::set<std::string>{"CUBE.FIG"});
    EXPECT_EQ(drives.storage.calls, std::vector<std::string>{"store CUBE.FIG <- new"});
    // The next failure that is not storage's is told in the host's words again.
    EXPECT_NE(drives.files.read(drives.driveC / "NOSUCH.FIG").failure, 0);
    EXPECT_NE(drives.files.failureReason(), "the browser's storage is full");
}

TEST(PersistingFileSystem, ListingAndReadingTakeFromStorageFirstOnlyOnTheDrives) {
    Drives drives;
    ScratchFolder elsewhere;
    elsewhere.write("FUNC.HLP", "help");
    (void)drives.files.list(drives.driveC);
    (void)drives.files.read(drives.driveC / "CUBE.FIG");
    (void)drives.files.list(elsewhere.path());
    (void)drives.files.read(elsewhere.path() / "FUNC.HLP");
    // No such file was made or stored, and the expected calls hold no unstore for it; CUBE.FIG,
    // which exists, gives one.
    drives.files.remove(drives.driveC / ".trimensa-42-0123456789abcdef.tmp");
    drives.files.remove(drives.driveC / "CUBE.FIG");
    EXPECT_EQ(drives.storage.calls,
              (std::vector<std::string>{"refresh C", "refresh CUBE.FIG", "unstore CUBE.FIG"}));
}

}  // namespace
}  // namespace trimensa
