/*
 * Checks how Drives turns drive-letter file names into files of host folders, and which requests
 * it refuses. The fixture maps two drives to scratch folders; a test that needs a third drive,
 * write protection or a data folder changes a copy of that map. A typical test puts bytes into a
 * folder, runs an open, read or write, and close through Drives, then compares the bytes and names
 * left on the host, with FailureOf turning a failure into its number. One Drives holds a single
 * open file, so each successful open needs a close before the next.
 */
#include "storage/Drives.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/Console.h"

#include "tests/support/ScratchFolder.h"
#include "tests/text/FailureOf.h"

namespace trimensa {
namespace {

using testing::FailureOf;
using testing::ScratchFolder;

class DrivesTest : public ::testing::Test {
  protected:
    // Index 0 is drive A and index 2 is drive C, which also serves names without a drive letter.
    // The other entries stay unset, and the tests expect diskNotReady for D:.
    DriveMap Map() const {
        DriveMap map;
        map.folders[0] = a.path();
        map.folders[2] = c.path();
        return map;
    }
    // Puts a bar after each line so that the places where lines were cut show up in the result:
    // lines "one" and "two" give "one|two|".
    std::string ReadAllLines(Drives& drives) {
        std::string lines;
        while (!drives.atEnd())
            lines += drives.readLine() + "|";
        return lines;
    }

    // Both folders are fixture members, so they exist before a test body builds its map and
    // outlast the Drives made there.
    ScratchFolder a;
    ScratchFolder c;
};

TEST_F(DrivesTest, WritesCrLfLinesAndOneFinalByte1A) {
    Drives drives(Map());
    drives.openForWrite("cube.fig");
    EXPECT_EQ(drives.openCount(), 1);
    // The text reaches the file as given: the CR LF pairs come from the test itself, and only the
    // final 1A is added by Drives.
    drives.write(" 2 ");
    drives.write("\r\n");
    drives.write("-5.5 ");
    drives.write("\r\n");
    drives.close();
    EXPECT_EQ(drives.openCount(), 0);
    // No such file existed, so the lower-case name from the open is expected in upper case on the
    // host.
    EXPECT_EQ(c.names(), std::set<std::string>{"CUBE.FIG"});
    EXPECT_EQ(c.read("CUBE.FIG"), " 2 \r\n-5.5 \r\n\x1A");

    drives.openForRead("Cube.Fig");
    EXPECT_EQ(drives.readNumber(), 2);
    EXPECT_EQ(drives.readNumber(), -5.5f);
    // Behind -5.5 only a space, CR LF and 1A remain, and none of these may count as further data.
    EXPECT_TRUE(drives.atEnd());
    EXPECT_EQ(FailureOf([&] { drives.readNumber(); }), failure::inputPastEnd);
    drives.close();
}

TEST_F(DrivesTest, AnEmptyWrittenFileIsTheByte1A) {
    Drives drives(Map());
    drives.openForWrite("A:EMPTY");
    drives.close();
    EXPECT_EQ(a.read("EMPTY"), "\x1A");
}

TEST_F(DrivesTest, FindsFilesWhateverTheirCase) {
    c.write("cube.fig", "lower\r\n");
    c.write("House.Fig", "mixed\r\n");
    Drives drives(Map());
    // Each turn must close its file, or the next open would fail with fileAlreadyOpen.
    for (const char* name : {"CUBE.FIG", "cube.fig", "C:Cube.fiG"}) {
        drives.openForRead(name);
        EXPECT_EQ(drives.readLine(), "lower") << name;
        drives.close();
    }
    drives.openForRead("HOUSE.FIG");
    EXPECT_EQ(drives.readLine(), "mixed");
    drives.close();
}

TEST_F(DrivesTest, AWriteReplacesTheFileOfThatNameInAnyCase) {
    c.write("cube.fig", "old");
    Drives drives(Map());
    drives.openForWrite("CUBE.FIG");
    drives.write("new");
    drives.close();
    // The existing spelling is kept: a second entry CUBE.FIG here would mean that the write had
    // added a file instead of replacing one.
    EXPECT_EQ(c.names(), std::set<std::string>{"cube.fig"});
    EXPECT_EQ(c.read("cube.fig"), "new\x1A");
}

TEST_F(DrivesTest, WhereTheHostHoldsTwoSpellingsTheUpperCaseOneIsUsed) {
    c.write("cube.fig", "lower");
    c.write("CUBE.FIG", "upper");
    Drives drives(Map());
    // Even the exact lower-case spelling leads to the upper-case file. The write below must choose
    // the same way, or a program would read one file and save to the other.
    drives.openForRead("cube.fig");
    EXPECT_EQ(drives.readLine(), "upper");
    drives.close();
    drives.openForWrite("Cube.Fig");
    drives.close();
    EXPECT_EQ(c.read("CUBE.FIG"), "\x1A");
    EXPECT_EQ(c.read("cube.fig"), "lower");
}

TEST_F(DrivesTest, HostNamesOutsideTheEightThreeFormCannotBeOpened) {
    // This name has ten characters before the dot. Cut to eight it would be LONGERNA.FIG, which
    // exists too, so badFileName below shows that a long name is refused and not shortened to
    // reach another file.
    c.write("longername.fig", "x");
    c.write("LONGERNA.FIG", "short");
    Drives drives(Map());
    drives.openForRead("LONGERNA.FIG");
    EXPECT_EQ(drives.readLine(), "short");
    drives.close();
    EXPECT_EQ(FailureOf([&] { drives.openForRead("longername.fig"); }), failure::badFileName);
}

TEST_F(DrivesTest, FailuresOfOpening) {
    c.write("CUBE.FIG", "1");
    DriveMap map = Map();
    // Drive B shares drive A's folder, so the later check that this folder is empty also shows
    // that the refused write to B: left nothing behind.
    map.folders[1] = a.path();
    map.writeProtected[1] = true;
    Drives drives(map);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("MISSING.FIG"); }), failure::fileNotFound);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("D:CUBE.FIG"); }), failure::diskNotReady);
    EXPECT_EQ(FailureOf([&] { drives.openForWrite("D:CUBE.FIG"); }), failure::diskNotReady);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("E:CUBE.FIG"); }), failure::diskNotReady);
    EXPECT_EQ(FailureOf([&] { drives.openForWrite("B:CUBE.FIG"); }), failure::diskWriteProtect);
    // Neither a folder part nor an empty name before the dot is accepted.
    EXPECT_EQ(FailureOf([&] { drives.openForWrite("../CUBE.FIG"); }), failure::badFileName);
    EXPECT_EQ(FailureOf([&] { drives.openForWrite(".FIG"); }), failure::badFileName);
    // A failed open must not count as an open file, otherwise the valid open below would be
    // refused.
    EXPECT_EQ(drives.openCount(), 0);
    EXPECT_TRUE(a.names().empty());

    drives.openForRead("CUBE.FIG");
    EXPECT_EQ(FailureOf([&] { drives.openForRead("CUBE.FIG"); }), failure::fileAlreadyOpen);
    EXPECT_EQ(FailureOf([&] { drives.openForWrite("NEW.FIG"); }), failure::fileAlreadyOpen);
    EXPECT_EQ(drives.readNumber(), 1);  // the open file is still the first one
    drives.close();

    drives.openForWrite("NEW.FIG");
    EXPECT_EQ(FailureOf([&] { drives.openForRead("CUBE.FIG"); }), failure::fileAlreadyOpen);
    drives.close();
    // The refused read did not disturb the write in progress: its close still produces the lone
    // 1A.
    EXPECT_EQ(c.read("NEW.FIG"), "\x1A");
}

TEST_F(DrivesTest, AWriteProtectedDriveCanStillBeRead) {
    a.write("CUBE.FIG", "9");
    DriveMap map = Map();
    map.writeProtected[0] = true;
    Drives drives(map);
    drives.openForRead("A:CUBE.FIG");
    EXPECT_EQ(drives.readNumber(), 9);
    drives.close();
}

TEST_F(DrivesTest, ReadingAndWritingNeedAFileOpenThatWay) {
    c.write("CUBE.FIG", "1");
    Drives drives(Map());
    EXPECT_EQ(FailureOf([&] { drives.write("x"); }), failure::illegalFunctionCall);
    EXPECT_EQ(FailureOf([&] { drives.readNumber(); }), failure::illegalFunctionCall);
    drives.openForRead("CUBE.FIG");
    EXPECT_EQ(FailureOf([&] { drives.write("x"); }), failure::illegalFunctionCall);
    drives.close();
    drives.close();  // closing with nothing open does nothing
    // There is no 1A at the end, so neither the refused write nor closing a file open for reading
    // changed it.
    EXPECT_EQ(c.read("CUBE.FIG"), "1");
}

TEST_F(DrivesTest, ReadsLinesOfAHelpFile) {
    // Covers three line ends at once: CR LF, a lone LF, and the cut at 255 characters, which
    // splits the 300 into 255 and 45. The 1A after the last CR LF adds no empty line.
    c.write("FUNC.HLP", "one\r\ntwo\n" + std::string(300, 'z') + "\r\n\x1A");
    Drives drives(Map());
    drives.openForRead("FUNC.HLP");
    EXPECT_EQ(ReadAllLines(drives),
              "one|two|" + std::string(255, 'z') + "|" + std::string(45, 'z') + "|");
    EXPECT_EQ(FailureOf([&] { drives.readLine(); }), failure::inputPastEnd);
    drives.close();
}

TEST_F(DrivesTest, HelpFilesFallBackToTheDataFolder) {
    ScratchFolder data;
    data.write("FUNC.HLP", "installed\r\n");
    data.write("MAIN.HLP", "installed main\r\n");
    c.write("MAIN.HLP", "own main\r\n");
    DriveMap map = Map();
    map.dataFolder = data.path();
    Drives drives(map);

    drives.openForRead("FUNC.HLP", Fallback::dataFolder);
    EXPECT_EQ(drives.readLine(), "installed");
    drives.close();
    // Drive C is searched first, in any case of letters, so the user's own MAIN.HLP wins over the
    // installed one.
    drives.openForRead("main.hlp", Fallback::dataFolder);
    EXPECT_EQ(drives.readLine(), "own main");
    drives.close();
    EXPECT_EQ(FailureOf([&] { drives.openForRead("FUNC.HLP"); }), failure::fileNotFound);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("OTHER.HLP", Fallback::dataFolder); }),
              failure::fileNotFound);
    // Naming a drive rules the fallback out, although the data folder does hold FUNC.HLP.
    EXPECT_EQ(FailureOf([&] { drives.openForRead("A:FUNC.HLP", Fallback::dataFolder); }),
              failure::fileNotFound);

    // With no drive C at all the fallback must still work; without it the failure is diskNotReady,
    // not fileNotFound.
    DriveMap noDriveC;
    noDriveC.dataFolder = data.path();
    Drives withoutC(noDriveC);
    withoutC.openForRead("FUNC.HLP", Fallback::dataFolder);
    EXPECT_EQ(withoutC.readLine(), "installed");
    withoutC.close();
    EXPECT_EQ(FailureOf([&] { withoutC.openForRead("FUNC.HLP"); }), failure::diskNotReady);
}

TEST_F(DrivesTest, NeitherSymbolicLinksNorFoldersNorHugeFilesAreRead) {
    ScratchFolder outside;
    outside.write("SECRET", "secret");
    std::filesystem::create_symlink(outside.path() / "SECRET", c.path() / "LINK.FIG");
    std::filesystem::create_directory(c.path() / "SUB.FIG");
    // One byte more than the limit, the smallest size that must be refused.
    c.write("HUGE.FIG", std::string(FileSystem::maxFileBytes + 1, '1'));
    Drives drives(Map());
    EXPECT_EQ(FailureOf([&] { drives.openForRead("LINK.FIG"); }), failure::fileNotFound);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("SUB.FIG"); }), failure::fileNotFound);
    EXPECT_EQ(FailureOf([&] { drives.openForRead("HUGE.FIG"); }), failure::outOfMemory);
    // A folder of the name is refused at the open.
    EXPECT_EQ(FailureOf([&] { drives.openForWrite("SUB.FIG"); }), failure::fileNotFound);
    EXPECT_EQ(drives.openCount(), 0);

    // Writing over the link replaces the link, never what it points to.
    drives.openForWrite("LINK.FIG");
    drives.write("mine");
    drives.close();
    EXPECT_EQ(outside.read("SECRET"), "secret");
    EXPECT_FALSE(std::filesystem::is_symlink(c.path() / "LINK.FIG"));
    EXPECT_EQ(c.read("LINK.FIG"), "mine\x1A");
}

// The superuser writes everywhere, so the test then runs the drives as "nobody" in a child.
TEST_F(DrivesTest, AFolderWithoutWriteAccessActsWriteProtected) {
    constexpr uid_t nobody = 65534;
    const bool asNobody = ::geteuid() == 0;
    c.write("CUBE.FIG", "old");
    if (asNobody) {
        ASSERT_EQ(::chown(c.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown((c.path() / "CUBE.FIG").c_str(), nobody, nobody), 0);
    }
    // The owner may list and enter the folder but create nothing in it. The child has to be that
    // owner: as any other user it could not even list the folder, and the open would fail for a
    // different reason.
    std::filesystem::permissions(
        c.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Drives is made inside the lambda, so in the child it is built only after the change of user.
    const auto attempt = [&] {
        Drives drives(Map());
        const int failed = FailureOf([&] { drives.openForWrite("CUBE.FIG"); });
        return failed == failure::diskWriteProtect && drives.openCount() == 0;
    };
    if (!asNobody) {
        EXPECT_TRUE(attempt());
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it neither runs the remaining tests nor destroys the
        // fixture's folders, which the parent still needs.
        if (child == 0) {
            // The user must change last, since a process that has given up the superuser may no
            // longer change its groups.
            const bool dropped = ::setgroups(0, nullptr) == 0 &&
                                 ::setresgid(nobody, nobody, nobody) == 0 &&
                                 ::setresuid(nobody, nobody, nobody) == 0;
            ::_exit(!dropped ? 2 : attempt() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit status to read, so this is checked first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become nobody; 1: not write-protected";
    }
    EXPECT_EQ(c.read("CUBE.FIG"), "old");
    // The refused open must not leave a temporary file beside the old one.
    EXPECT_EQ(c.names(), std::set<std::string>{"CUBE.FIG"});
}

TEST_F(DrivesTest, TheConsoleWritesNumberLinesThatItReadsBack) {
    Console console(Map());
    console.openForWrite("FIGURE.FIG");
    // These four values are exact as floats (1e10 is 9765625 times 2 to the 10th, within 24 bits),
    // so the numbers read back can be compared for equality.
    for (float value : {2.0f, -5.5f, 0.5f, 1e10f}) {
        console.filePrintNumber(value);
        console.fileNewLine();
    }
    console.closeFile();
    EXPECT_EQ(c.read("FIGURE.FIG"), " 2 \r\n-5.5 \r\n .5 \r\n 1E+10 \r\n\x1A");

    console.openForRead("figure.fig");
    EXPECT_EQ(console.filesOpen(), 1);
    for (float value : {2.0f, -5.5f, 0.5f, 1e10f})
        EXPECT_EQ(console.fileReadNumber(), value);
    EXPECT_TRUE(console.fileAtEnd());
    console.closeFile();
    EXPECT_EQ(console.filesOpen(), 0);
}

}  // namespace
}  // namespace trimensa
