/*
 * Checks the failure numbers the host file system returns for missing paths, for folders in place
 * of files and for calls out of order, and what is left on disk afterwards. A file is written by
 * create, append, finish and then replace, with one file open at a time. The second test meets a
 * failure through Drives and looks for leftovers.
 */
#include <gtest/gtest.h>

#include "console/Drives.h"
#include "console/Failure.h"
#include "console/FileSystem.h"
#include "tests/console/FailureOf.h"
#include "tests/support/ScratchFolder.h"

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
    // DIR is in the folder too, but a listing leaves folders out.
    EXPECT_EQ(files->list(folder.path()).names, std::vector<std::string>{"FILE"});

    EXPECT_EQ(files->create(folder.path() / "MISSING" / "NEW"), failure::deviceIoError);
    EXPECT_EQ(files->append("x"), failure::deviceIoError);  // nothing is being written
    EXPECT_EQ(files->finish(), failure::deviceIoError);
    EXPECT_EQ(files->replace(folder.path() / "MISSING", folder.path() / "OTHER"),
              failure::deviceIoError);

    ASSERT_EQ(files->create(folder.path() / "NEW"), 0);
    // The refused second create leaves NEW open, so the append and finish below still go to it and
    // succeed.
    EXPECT_EQ(files->create(folder.path() / "SECOND"), failure::fileAlreadyOpen);
    EXPECT_EQ(files->append("abc"), 0);
    EXPECT_EQ(files->finish(), 0);
    // A failed replace has to keep NEW, since the next line moves that same file over FILE.
    EXPECT_EQ(files->replace(folder.path() / "NEW", folder.path() / "DIR"), failure::fileNotFound);
    EXPECT_EQ(files->replace(folder.path() / "NEW", folder.path() / "FILE"), 0);
    EXPECT_EQ(folder.read("FILE"), "abc");
    EXPECT_EQ(files->create(folder.path() / "FILE"),
              failure::deviceIoError);  // never writes into an existing file
}

TEST(HostFileSystem, SavingOverAFolderOfThatNameFailsAndLeavesIt) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "SUB.FIG");
    folder.write("SUB.FIG/INSIDE", "kept");
    DriveMap map;
    map.folders[2] = folder.path();
    Drives drives(map);
    // The open itself fails, before any text is written; afterwards no file counts as open and no
    // temporary lies beside SUB.FIG.
    EXPECT_EQ(FailureOf([&] { drives.openForWrite("SUB.FIG"); }), failure::fileNotFound);
    EXPECT_EQ(drives.openCount(), 0);
    EXPECT_EQ(folder.names(), std::set<std::string>{"SUB.FIG"});
    EXPECT_EQ(folder.read("SUB.FIG/INSIDE"), "kept");
}

}  // namespace
}  // namespace trimensa
