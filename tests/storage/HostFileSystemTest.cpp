/*
 * Runs the host's FileSystem against real scratch folders and checks the failure numbers and file
 * contents it gives. Writing goes in a fixed order: create or createBeside starts a file, append
 * adds bytes, finish ends it, and replace then moves it over its target. Just one file can be in
 * writing at a time. The last test goes through Drives to see the same rules from above.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "storage/Drives.h"
#include "storage/FileSystem.h"
#include "tests/support/ScratchFolder.h"
#include "tests/text/FailureOf.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

using testing::FailureOf;
using testing::ScratchFolder;

TEST(HostFileSystem, MapsHostErrorsToFailureNumbers) {
    ScratchFolder folder;
    folder.write("FILE", "x");
    std::filesystem::create_directory(folder.path() / "DIR");
    const std::unique_ptr<FileSystem> files = NewHostFileSystem();

    EXPECT_EQ(files->read(folder.path() / "MISSING").failure, failure::fileNotFound);
    EXPECT_EQ(files->read(folder.path() / "DIR").failure, failure::fileNotFound);
    EXPECT_EQ(files->read(folder.path() / "FILE").bytes, "x");
    EXPECT_EQ(files->list(folder.path() / "MISSING").failure, failure::deviceIoError);
    EXPECT_EQ(files->list(folder.path() / "FILE").failure, failure::deviceIoError);
    // DIR is missing from the result, since folders are not listed.
    EXPECT_EQ(files->list(folder.path()).names, std::vector<std::string>{"FILE"});

    EXPECT_EQ(files->create(folder.path() / "MISSING" / "NEW"), failure::deviceIoError);
    EXPECT_EQ(files->append("x"), failure::deviceIoError);  // nothing is being written
    EXPECT_EQ(files->finish(), failure::deviceIoError);
    EXPECT_EQ(files->replace(folder.path() / "MISSING", folder.path() / "OTHER"),
              failure::deviceIoError);

    ASSERT_EQ(files->create(folder.path() / "NEW"), 0);
    // NEW is still being written, so a second file is refused until finish; the append below shows
    // that NEW stays usable.
    EXPECT_EQ(files->create(folder.path() / "SECOND"), failure::fileAlreadyOpen);
    EXPECT_EQ(files->append("abc"), 0);
    EXPECT_EQ(files->finish(), 0);
    // The failed replace must leave NEW in place, because the next line moves the same file over
    // FILE.
    EXPECT_EQ(files->replace(folder.path() / "NEW", folder.path() / "DIR"), failure::fileNotFound);
    EXPECT_EQ(files->replace(folder.path() / "NEW", folder.path() / "FILE"), 0);
    EXPECT_EQ(folder.read("FILE"), "abc");
    EXPECT_EQ(files->create(folder.path() / "FILE"),
              failure::deviceIoError);  // never writes into an existing file
}

TEST(HostFileSystem, TellsWhatStandsAtAPathWithoutFollowingLinks) {
    ScratchFolder folder;
    folder.write("FILE", "x");
    std::filesystem::create_directory(folder.path() / "DIR");
    // The link targets are relative, so they are looked up from the folder holding the link;
    // NOWHERE does not exist there.
    std::filesystem::create_symlink("FILE", folder.path() / "LINK");
    std::filesystem::create_symlink("NOWHERE", folder.path() / "DANGLING");
    ASSERT_EQ(::mkfifo((folder.path() / "PIPE").c_str(), 0600), 0);
    const std::unique_ptr<FileSystem> files = NewHostFileSystem();
    const struct {
        const char* name;
        EntryKind kind;
    } cases[] = {{"FILE", EntryKind::regular}, {"DIR", EntryKind::folder},
                 {"LINK", EntryKind::link},    {"DANGLING", EntryKind::link},
                 {"PIPE", EntryKind::other},   {"MISSING", EntryKind::absent}};
    for (const auto& c : cases) {
        const FileSystem::Inspection inspection = files->inspect(folder.path() / c.name);
        EXPECT_EQ(inspection.kind, c.kind) << c.name;
        // A missing entry is an answer, not a failure: MISSING gives the kind absent with failure
        // 0.
        EXPECT_EQ(inspection.failure, 0) << c.name;
    }
    // FILE is no folder, so the host answers ENOTDIR for a path below it. That counts as an error
    // and not as absent, and failureReason gives the host's text for it.
    EXPECT_EQ(files->inspect(folder.path() / "FILE" / "INSIDE").failure, failure::deviceIoError);
    EXPECT_EQ(files->failureReason(), std::strerror(ENOTDIR));
}

TEST(HostFileSystem, AFileMadeBesideItsTargetIsHiddenNewAndKeepsTheTargetsRights) {
    ScratchFolder folder;
    folder.write("OLD.FIG", "old");
    // 0640 lets no other users read, so a new file with wider rights would show up in the check
    // after finish.
    std::filesystem::permissions(folder.path() / "OLD.FIG", std::filesystem::perms(0640));
    const std::unique_ptr<FileSystem> files = NewHostFileSystem();

    const FileSystem::Created first = files->createBeside(folder.path() / "OLD.FIG");
    ASSERT_EQ(first.failure, 0);
    EXPECT_EQ(first.file.parent_path(), folder.path());
    EXPECT_EQ(first.file.filename().string().front(), '.');
    // The refused call must not end the first file, whose finish still succeeds below.
    EXPECT_EQ(files->createBeside(folder.path() / "OLD.FIG").failure, failure::fileAlreadyOpen);
    ASSERT_EQ(files->finish(), 0);
    EXPECT_EQ(std::filesystem::status(first.file).permissions(), std::filesystem::perms(0640));

    const FileSystem::Created second = files->createBeside(folder.path() / "NEW.FIG");
    ASSERT_EQ(second.failure, 0);
    // The first file was finished but never moved, so it still stands in the folder and the second
    // needs a name of its own.
    EXPECT_NE(second.file, first.file);
    ASSERT_EQ(files->append("new"), 0);
    ASSERT_EQ(files->finish(), 0);
    ASSERT_EQ(files->replace(second.file, folder.path() / "OLD.FIG"), 0);
    EXPECT_EQ(folder.read("OLD.FIG"), "new");

    EXPECT_EQ(files->createBeside(folder.path() / "MISSING" / "NEW.FIG").failure,
              failure::deviceIoError);
    EXPECT_EQ(files->failureReason(), std::strerror(ENOENT));
}

TEST(HostFileSystem, SavingOverAFolderOfThatNameFailsAndLeavesIt) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "SUB.FIG");
    // A file inside the folder lets the test see that its content survives, not only its name.
    folder.write("SUB.FIG/INSIDE", "kept");
    DriveMap map;
    map.folders[2] = folder.path();
    Drives drives(map);
    // The failure comes at the open, before any line is written, so a figure is not lost only at
    // the close.
    EXPECT_EQ(FailureOf([&] { drives.openForWrite("SUB.FIG"); }), failure::fileNotFound);
    EXPECT_EQ(drives.openCount(), 0);
    EXPECT_EQ(folder.names(), std::set<std::string>{"SUB.FIG"});
    EXPECT_EQ(folder.read("SUB.FIG/INSIDE"), "kept");
}

}  // namespace
}  // namespace trimensa
