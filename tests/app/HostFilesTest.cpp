// The command line's outputs go through the file layer's one writer: written through the file it
// created, synced before it takes the target's name, and never half there.
#include "app/HostFiles.h"

#include <gtest/gtest.h>

#include "console/Failure.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScratchFolder.h"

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

}  // namespace
}  // namespace trimensa::testing
