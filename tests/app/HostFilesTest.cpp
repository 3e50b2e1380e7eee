// The command line's outputs go through the file layer's one writer: written through the file it
// created, synced before it takes the target's name, and never half there.
#include "app/HostFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/app/BinaryRun.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScratchFolder.h"
#include "text/Failure.h"

namespace trimensa::testing {
namespace {

TEST(HostFiles, AnOutputIsCreatedBesideWrittenSyncedAndPutInPlaceOnce) {
    ScratchFolder folder;
    folder.write("out.png", "old");
    FaultyFileSystem files;
    WriteHostFileBytes((folder.path() / "out.png").string(), "render", "new", files);
    EXPECT_EQ(folder.read("out.png"), "new");
    EXPECT_EQ(files.calls(FileOperation::create), 1);
    EXPECT_EQ(files.calls(FileOperation::append), 1);
    EXPECT_EQ(files.calls(FileOperation::finish), 1);  // the sync, before the rename
    EXPECT_EQ(files.calls(FileOperation::replace), 1);
    EXPECT_EQ(files.calls(FileOperation::read), 0);  // never opened again by its name
    EXPECT_EQ(folder.names(), std::set<std::string>{"out.png"});
}

TEST(HostFiles, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
    const struct {
        FileOperation operation;
        int failure;
        std::string message;
    } cases[] = {
        {FileOperation::create, failure::diskFull, "export: cannot write"},
        {FileOperation::append, failure::diskFull, "export: cannot write"},
        {FileOperation::finish, failure::deviceIoError, "export: cannot write"},
        {FileOperation::replace, failure::diskWriteProtect, "export: cannot put"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        folder.write("out.obj", "old");
        FaultyFileSystem files;
        files.failOn(c.operation, c.failure);
        try {
            WriteHostFileBytes((folder.path() / "out.obj").string(), "export", "new", files);
            ADD_FAILURE() << c.message << ": written all the same";
        } catch (const ExitError& error) {
            EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
            EXPECT_NE(error.message.find(std::string(FailureText(c.failure))), std::string::npos)
                << error.message;
        }
        EXPECT_EQ(folder.read("out.obj"), "old") << c.message;
        EXPECT_EQ(folder.names(), std::set<std::string>{"out.obj"}) << c.message;
    }
}

// An output of several names beyond the size of a drive's file, written over in place under
// every name: whichever of the old and the new content is the larger.
TEST(HostFiles, ALargeOutputOfSeveralNamesGetsTheNewContentUnderEachName) {
    const std::string small(1000, 's');
    const std::string large(5 * 1024 * 1024 + 7, 'L');
    for (const auto& [old, fresh] : {std::pair(large, small), std::pair(small, large)}) {
        ScratchFolder folder;
        folder.write("out.obj", old);
        ASSERT_EQ(::link((folder.path() / "out.obj").c_str(), (folder.path() / "same").c_str()), 0);
        const std::unique_ptr<FileSystem> files = NewHostFileSystem();
        WriteHostFileBytes((folder.path() / "out.obj").string(), "export", fresh, *files);
        EXPECT_EQ(folder.read("out.obj"), fresh);
        EXPECT_EQ(folder.read("same"), fresh);
        EXPECT_EQ(folder.names(), (std::set<std::string>{"out.obj", "same"}));
    }
}

TEST(HostFiles, ExportOverALargeFileOfTwoNamesWritesBoth) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", " 1 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n\x1A");
    folder.write("out.obj", std::string(5 * 1024 * 1024, 'x'));
    ASSERT_EQ(::link((folder.path() / "out.obj").c_str(), (folder.path() / "same.obj").c_str()), 0);
    const Outcome run = RunBinary("export CUBE.FIG out.obj", folder.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(folder.read("out.obj"), "# 1 points, 0 lines\nv 1 2 -3\n");  // z turned round
    EXPECT_EQ(folder.read("same.obj"), folder.read("out.obj"));
}

}  // namespace
}  // namespace trimensa::testing
