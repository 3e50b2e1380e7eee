// Every command that touches a file, run end to end over a file layer that fails on purpose.
// A failure of the guarded open (or listing) step shows its message and the program goes on; the
// figure in memory and the files on the disk stay as they were. The failures while a save
// writes, finishes and renames are in SaveLoadTest; the load and help read their file whole when
// they open it, so nothing of theirs can fail later but the end of the data.
#include <gtest/gtest.h>

#include "tests/figure/FigureKeys.h"
#include "tests/support/FaultyFileSystem.h"
#include "text/Failure.h"

namespace trimensa::testing {
namespace {

const std::string example57 =
    " 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 10 \r\n-5.5 \r\n 2.25 \r\n 1 \r\n 2 \r\n\x1A";
const std::string emptyFigure = " 0 \r\n 0 \r\n\x1A";
const std::string helpText = "A LINE OF HELP\r\n";
const std::string exampleKeys = CreateKeys({{"0", "0", "0"}, {"10", "-5.5", "2.25"}}, {{"1", "2"}});
const std::string menuTitle = "                     TRIMENSA  by Quintaro";

enum class Continues { atTheMenu, inTheView };

struct GuardedFault {
    const char* what;
    std::string keys;  // typed after the example figure; the failure comes at their end
    FileOperation operation;
    int failure;
    int messageRow;  // where "ERROR -- (PROBALBLE CAUSE)..." stands
    std::string message;
    Continues continues;
};

void PrintTo(const GuardedFault& fault, std::ostream* out) {
    *out << fault.what;
}

class GuardedFileStep : public ::testing::TestWithParam<GuardedFault> {};

TEST_P(GuardedFileStep, ShowsItsMessageAndTheProgramGoesOnWithNothingLost) {
    const GuardedFault& fault = GetParam();
    ScratchFolder driveC;
    driveC.write("CUBE.FIG", emptyFigure);
    driveC.write("FUNC.HLP", helpText);
    FaultyFileSystem files;
    files.failOn(fault.operation, fault.failure);
    ScriptOptions options;
    options.drives['C'] = driveC.path();
    options.fileSystem = &files;

    // After the failure: back where the program goes on, then a save that shows the figure kept.
    const std::string goOn = fault.continues == Continues::atTheMenu
                                 ? "{ENTER}{SNAP after}"
                                 : "x{SNAP after}{F1}{SNAP menu}";
    const ScriptResult run =
        RunScript(exampleKeys + "3{SNAP view}{F1}" + fault.keys + "{SNAP failed}" + goOn +
                      "5KEPT{ENTER}{SNAP saved}{ENTER}",
                  options);
    EXPECT_GT(files.calls(fault.operation), 0);
    const Snapshot& failed = run.snap("failed");
    EXPECT_EQ(failed.mode, "text");
    EXPECT_EQ(Trimmed(failed, fault.messageRow), "ERROR -- (PROBALBLE CAUSE)...");
    EXPECT_EQ(Trimmed(failed, fault.messageRow + 1), fault.message);
    EXPECT_EQ(failed.filesOpen, 0);

    const Snapshot& after = run.snap("after");
    if (fault.continues == Continues::atTheMenu) {
        EXPECT_EQ(Trimmed(after, 1), menuTitle);
    } else {
        EXPECT_EQ(after.mode, "graphics");
        EXPECT_EQ(after.pixels, run.snap("view").pixels);
        EXPECT_EQ(Trimmed(run.snap("menu"), 1), menuTitle);
    }
    EXPECT_EQ(Trimmed(run.snap("saved"), 1), "FILE SAVED......");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(driveC.read("KEPT.FIG"), example57);
    EXPECT_EQ(driveC.read("CUBE.FIG"), emptyFigure);
    EXPECT_EQ(driveC.names(), (std::set<std::string>{"CUBE.FIG", "FUNC.HLP", "KEPT.FIG"}));
}

const std::string fileNotFound = "FILE NOT FOUND.";
const std::string badDisk = "BAD DISK OR DIRECTORY.";
const std::string helpMissing = "HELP FILE (FUNC.HLP) IS MISSING.";

INSTANTIATE_TEST_SUITE_P(
    EachCommand, GuardedFileStep,
    ::testing::Values(GuardedFault{"saveCannotCreate", "5CUBE{ENTER}", FileOperation::create,
                                   failure::tooManyFiles, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"saveOntoAFullDisk", "5CUBE{ENTER}", FileOperation::create,
                                   failure::diskFull, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"saveCannotReadTheFolder", "5CUBE{ENTER}", FileOperation::list,
                                   failure::deviceIoError, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"saveFillsTheDiskPartWay", "5CUBE{ENTER}", FileOperation::append,
                                   failure::diskFull, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"saveCannotFinish", "5CUBE{ENTER}", FileOperation::finish,
                                   failure::deviceIoError, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"saveCannotBePutInPlace", "5CUBE{ENTER}", FileOperation::replace,
                                   failure::diskWriteProtect, 4, fileNotFound,
                                   Continues::atTheMenu},
                      GuardedFault{"loadCannotRead", "6CUBE{ENTER}", FileOperation::read,
                                   failure::deviceIoError, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"loadFromABadDisk", "6CUBE{ENTER}", FileOperation::read,
                                   failure::diskMediaError, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"loadFromADriveNotReady", "6CUBE{ENTER}", FileOperation::list,
                                   failure::diskNotReady, 4, fileNotFound, Continues::atTheMenu},
                      GuardedFault{"directoryCannotBeRead", "7C{ENTER}", FileOperation::list,
                                   failure::deviceIoError, 7, badDisk, Continues::atTheMenu},
                      GuardedFault{"directoryOfABadDisk", "7c{ENTER}", FileOperation::list,
                                   failure::diskMediaError, 7, badDisk, Continues::atTheMenu},
                      GuardedFault{"helpCannotRead", "3{F5}1{ENTER}", FileOperation::read,
                                   failure::deviceIoError, 3, helpMissing, Continues::inTheView},
                      GuardedFault{"helpFolderCannotBeRead", "3{F5}1{ENTER}", FileOperation::list,
                                   failure::diskMediaError, 3, helpMissing, Continues::inTheView}),
    [](const ::testing::TestParamInfo<GuardedFault>& info) {
        return std::string(info.param.what);
    });

// A new file whose save fails part-way leaves nothing on the disk, not even a part of it, and
// the program goes on at the main menu.
TEST(FileFaults, ASaveOfANewFileThatFillsTheDiskLeavesNoFile) {
    for (const FileOperation operation :
         {FileOperation::append, FileOperation::finish, FileOperation::replace}) {
        ScratchFolder driveC;
        FaultyFileSystem files;
        files.failOn(operation, failure::diskFull, operation == FileOperation::append ? 3 : 1);
        ScriptOptions options;
        options.drives['C'] = driveC.path();
        options.fileSystem = &files;
        const ScriptResult run =
            RunScript(exampleKeys + "5NEW{ENTER}{SNAP failed}{ENTER}", options);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(Trimmed(run.snap("failed"), 5), fileNotFound);
        EXPECT_EQ(Trimmed(run.final(), 1), menuTitle);
        EXPECT_EQ(run.final().filesOpen, 0);
        EXPECT_TRUE(driveC.names().empty());
    }
}

}  // namespace
}  // namespace trimensa::testing
