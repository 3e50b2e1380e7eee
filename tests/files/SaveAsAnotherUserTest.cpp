// Saves by an ordinary user over files that are not theirs, through the real binary: the
// superuser prepares a shared sticky folder and runs the program as "nobody". A file the user may
// not write is a write-protected disk; a file that is written but cannot be put in place (the
// sticky folder keeps another's file) is a failed save; either way the figure stays in memory,
// the program goes on, and nothing on the disk changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/app/BinaryRun.h"
#include "tests/figure/FigureKeys.h"

namespace trimensa::testing {
namespace {

const std::string oldFigure = " 0 \r\n 0 \r\n\x1A";

TEST(SaveAsAnotherUser, AFileOfAnotherUserIsNeitherReplacedNorLostAndTheProgramGoesOn) {
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs the superuser to run the program as another user";
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::filesystem::path shared = folder.path() / "shared";
    const std::filesystem::path shots = folder.path() / "shots";
    std::filesystem::create_directory(shared);
    std::filesystem::create_directory(shots);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(shots.c_str(), 0777), 0);
    for (const char* name : {"MINE.FIG", "OPEN.FIG"})
        folder.write(std::string("shared/") + name, oldFigure);
    ASSERT_EQ(::chmod((shared / "MINE.FIG").c_str(), 0644), 0);  // the superuser's, read-only
    ASSERT_EQ(::chmod((shared / "OPEN.FIG").c_str(), 0666), 0);  // writable, but not to rename
    const std::string keys = CreateKeys({{"1", "2", "3"}}, {}) + "5MINE{ENTER}{SNAP mine}{ENTER}" +
                             "5OPEN{ENTER}{SNAP open}{ENTER}5KEPT{ENTER}{ENTER}";
    folder.write("keys", keys);
    ASSERT_EQ(::chmod((folder.path() / "keys").c_str(), 0644), 0);

    const Outcome run = RunShell(
        "setpriv --reuid=nobody --regid=nogroup --clear-groups trimensa --script keys "
        "--dump shots --drive C=shared",
        folder.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    for (const char* snap : {"shots/mine.json", "shots/open.json"}) {
        const std::string json = folder.read(snap);
        EXPECT_NE(json.find("ERROR -- (PROBALBLE CAUSE)..."), std::string::npos) << snap;
        EXPECT_NE(json.find("FILE NOT FOUND."), std::string::npos) << snap;
    }
    EXPECT_EQ(folder.read("shared/MINE.FIG"), oldFigure);
    EXPECT_EQ(folder.read("shared/OPEN.FIG"), oldFigure);
    EXPECT_EQ(folder.read("shared/KEPT.FIG"), " 1 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n\x1A");
    EXPECT_EQ(FolderNames(shared), (std::set<std::string>{"KEPT.FIG", "MINE.FIG", "OPEN.FIG"}));
}

}  // namespace
}  // namespace trimensa::testing
