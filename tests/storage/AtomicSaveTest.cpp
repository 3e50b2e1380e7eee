// A save never costs the old file: whatever step fails, the old bytes stay and no temporary
// file is left behind.
#include <gtest/gtest.h>

#include "storage/Drives.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScratchFolder.h"
#include "tests/text/FailureOf.h"

namespace trimensa {
namespace {

using testing::FailureOf;
using testing::FaultyFileSystem;
using testing::FileOperation;
using testing::ScratchFolder;

// The stored bytes end in \x1A, which Drives adds when it closes a written file. Comparing the
// whole string therefore also catches an old file that was cut short.
const std::string oldFile = " 1 \r\n 0 \r\n 7 \r\n 8 \r\n 9 \r\n\x1A";

// One step of a save made to fail. The same number is given to the file system as the fault and
// expected back from Save, so a failure that is swallowed or translated on the way shows up.
struct Fault {
    const char* what;
    FileOperation operation;
    int call;  // of that operation during the save
    int failure;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

class AtomicSave : public ::testing::TestWithParam<Fault> {
  protected:
    // Drives is built from a finished map, so it is made here in the body and held by pointer.
    // Index 2 is drive C, where these tests' names without a drive letter end up.
    AtomicSave() {
        DriveMap map;
        map.folders[2] = folder.path();
        map.fileSystem = &files;
        drives = std::make_unique<Drives>(map);
    }
    // Writes a figure of three lines, then closes: the failure number, or 0.
    int Save(const std::string& name) {
        return FailureOf([&] {
            drives->openForWrite(name);
            // Six writes, each one append, and close adds a seventh for the \x1A. So append 4 is
            // the line end after " 1 ", append 5 is "-5.5 " and append 7 is the final byte; the
            // call numbers in the table of faults depend on this count.
            for (const char* line : {" 2 ", " 1 ", "-5.5 "}) {
                drives->write(line);
                drives->write("\r\n");
            }
            drives->close();
        });
    }

    ScratchFolder folder;
    // Declared before drives so that it is destroyed after it, because drives was given a pointer
    // to it.
    FaultyFileSystem files;
    std::unique_ptr<Drives> drives;
};

TEST_P(AtomicSave, AFailedSaveLeavesTheOldFileAsItWas) {
    const Fault& fault = GetParam();
    // The host name is in lower case while the save asks for CUBE.FIG. The save has to find the
    // existing file whatever its case and keep its spelling, or a second file would appear in
    // names().
    folder.write("cube.fig", oldFile);
    files.failOn(fault.operation, fault.failure, fault.call);
    EXPECT_EQ(Save("CUBE.FIG"), fault.failure);
    // The test adds no close of its own after the failure, so 0 means the failed save has let go
    // of the file.
    EXPECT_EQ(drives->openCount(), 0);
    EXPECT_EQ(folder.read("cube.fig"), oldFile);
    EXPECT_EQ(folder.names(), std::set<std::string>{"cube.fig"});

    // The drives work on: the next save goes through.
    EXPECT_EQ(Save("CUBE.FIG"), 0);
    // The fault was spent on the first save, so this one passes through the same Drives without
    // rearming or resetting anything.
    EXPECT_EQ(folder.read("cube.fig"), " 2 \r\n 1 \r\n-5.5 \r\n\x1A");
    EXPECT_EQ(folder.names(), std::set<std::string>{"cube.fig"});
}

// The same faults must strike with no old file present, so listing and inspecting are expected for
// a new name too. A rename that fails at the very end must still take the temporary away.
TEST_P(AtomicSave, AFailedSaveOfANewFileLeavesNothing) {
    const Fault& fault = GetParam();
    files.failOn(fault.operation, fault.failure, fault.call);
    EXPECT_EQ(Save("NEW.FIG"), fault.failure);
    EXPECT_TRUE(folder.names().empty());
}

// The faults follow the order of a save: list, inspect, create, append, finish, replace. The last
// argument turns each label into part of a test name, so labels must be unique and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    EachStep, AtomicSave,
    ::testing::Values(Fault{"listingTheFolder", FileOperation::list, 1, failure::deviceIoError},
                      Fault{"inspectingTheTarget", FileOperation::inspect, 1,
                            failure::deviceIoError},
                      Fault{"creating", FileOperation::create, 1, failure::tooManyFiles},
                      Fault{"firstWrite", FileOperation::append, 1, failure::diskFull},
                      Fault{"writePartWay", FileOperation::append, 4, failure::diskFull},
                      Fault{"writeIoError", FileOperation::append, 5, failure::deviceIoError},
                      Fault{"theFinalByte1A", FileOperation::append, 7, failure::diskFull},
                      Fault{"finishing", FileOperation::finish, 1, failure::deviceIoError},
                      Fault{"renaming", FileOperation::replace, 1, failure::diskWriteProtect}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

TEST(AtomicSaveDrop, ClosingAllDropsAFileBeingWritten) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", oldFile);
    DriveMap map;
    map.folders[2] = folder.path();
    {
        Drives drives(map);
        drives.openForWrite("CUBE.FIG");
        drives.write("half a figure");
        // Unlike close, closeAll does not commit: the half-written text is discarded and the old
        // file stays.
        drives.closeAll();
        EXPECT_EQ(drives.openCount(), 0);
        EXPECT_EQ(folder.read("CUBE.FIG"), oldFile);
        EXPECT_EQ(folder.names(), std::set<std::string>{"CUBE.FIG"});

        drives.openForWrite("CUBE.FIG");
        drives.write("abandoned at the end of the run");
    }
    // Checked after the block because the destructor of Drives does the dropping here; the second
    // file was still open when the scope ended.
    EXPECT_EQ(folder.read("CUBE.FIG"), oldFile);
    EXPECT_EQ(folder.names(), std::set<std::string>{"CUBE.FIG"});
}

TEST(AtomicSaveDrop, UntilItIsClosedTheOldFileIsWhatReadsSee) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", oldFile);
    DriveMap map;
    map.folders[2] = folder.path();
    Drives drives(map);
    drives.openForWrite("CUBE.FIG");
    drives.write("new");
    EXPECT_EQ(folder.read("CUBE.FIG"), oldFile);
    EXPECT_EQ(folder.names().size(), 2u);  // the temporary beside it
    for (const std::string& name : folder.names()) {
        // A leading dot cannot occur in an 8.3 name, so the temporary stays out of the program's
        // directory listings.
        EXPECT_TRUE(name == "CUBE.FIG" || name.front() == '.') << name;
    }
    drives.close();
    EXPECT_EQ(folder.read("CUBE.FIG"), "new\x1A");
}

// The save tests rest on this fake, so its counting and its partial writes are checked by
// themselves.
TEST(FaultyFileSystemSeam, CountsCallsAndFailsTheChosenOne) {
    ScratchFolder folder;
    folder.write("A.FIG", "1 2 3");
    FaultyFileSystem files;
    files.failOn(FileOperation::read, failure::deviceIoError, 2);
    EXPECT_EQ(files.read(folder.path() / "A.FIG").bytes, "1 2 3");
    EXPECT_EQ(files.read(folder.path() / "A.FIG").failure, failure::deviceIoError);
    EXPECT_EQ(files.read(folder.path() / "A.FIG").failure, 0);
    EXPECT_EQ(files.calls(FileOperation::read), 3);

    files.failOn(FileOperation::list, failure::diskMediaError, 1, testing::Repeat::fromThenOn);
    EXPECT_EQ(files.list(folder.path()).failure, failure::diskMediaError);
    EXPECT_EQ(files.list(folder.path()).failure, failure::diskMediaError);

    // A write that fails part-way leaves part of its bytes, as a full disk does.
    ASSERT_EQ(files.create(folder.path() / "B"), 0);
    // Half of the six bytes arrive before the failure. The fake leaves them in place and finish
    // still succeeds, so clearing up a partial file is left to the caller.
    files.failOn(FileOperation::append, failure::diskFull);
    EXPECT_EQ(files.append("abcdef"), failure::diskFull);
    EXPECT_EQ(files.finish(), 0);
    EXPECT_EQ(folder.read("B"), "abc");
}

TEST(FaultyFileSystemSeam, FailedReadsAndListingsReachTheProgram) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", "1");
    FaultyFileSystem files;
    DriveMap map;
    map.folders[2] = folder.path();
    map.fileSystem = &files;
    Drives drives(map);
    files.failOn(FileOperation::read, failure::diskMediaError);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("CUBE.FIG"); }), failure::diskMediaError);
    EXPECT_EQ(drives.openCount(), 0);
    // Opening a file lists the folder first to find the name in any case, so a listing fault comes
    // out of openForRead as well.
    files.failOn(FileOperation::list, failure::deviceIoError);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("CUBE.FIG"); }), failure::deviceIoError);
    // Armed again because a fault fires once by default. Counting restarts at failOn: a listing
    // was already made above, yet the next one fails.
    files.failOn(FileOperation::list, failure::deviceIoError);
    EXPECT_EQ(FailureOf([&] { drives.directory("C:*.*"); }), failure::deviceIoError);
    drives.openForRead("CUBE.FIG");
    EXPECT_EQ(drives.readNumber(), 1);
    drives.close();
}

}  // namespace
}  // namespace trimensa
