// Saves by an ordinary user over files that are not theirs, through the real binary: the
// superuser prepares shared folders and runs the program as "nobody". A file the user may not
// write is a write-protected disk. A file the user may write keeps its owner and group: it is
// written over in place, where a new file put in its place would have been the saver's (and where
// a sticky folder would not let it be put in place at all). A file that may be written but not
// read for its journal is refused. A refused save keeps the figure in memory, the program goes
// on, and nothing on the disk changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/app/BinaryRun.h"
#include "tests/figure/FigureKeys.h"

namespace trimensa::testing {
namespace {

const std::string oldFigure = " 0 \r\n 0 \r\n\x1A";
const std::string newFigure = " 1 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n\x1A";

struct stat Status(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status;
}

TEST(SaveAsAnotherUser, AFileOfAnotherUserKeepsItsOwnerOrIsNotWrittenAndTheProgramGoesOn) {
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs the superuser to run the program as another user";
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::filesystem::path shared = folder.path() / "shared";
    const std::filesystem::path shots = folder.path() / "shots";
    std::filesystem::create_directory(shared);
    std::filesystem::create_directory(shots);
    ASSERT_EQ(::chmod(shots.c_str(), 0777), 0);
    const struct {
        const char* name;
        mode_t rights;
        bool saved;
    } files[] = {
        {"MINE", 0644, false},   // the superuser's, read-only to others
        {"OPEN", 0666, true},    // writable by all
        {"WONLY", 0622, false},  // writable but not readable by others
    };
    std::string keys = CreateKeys({{"1", "2", "3"}}, {});
    for (const auto& file : files) {
        folder.write(std::string("shared/") + file.name + ".FIG", oldFigure);
        ASSERT_EQ(::chmod((shared / (std::string(file.name) + ".FIG")).c_str(), file.rights), 0);
        keys += std::string("5") + file.name + "{ENTER}{SNAP " + file.name + "}{ENTER}";
    }
    keys += "5KEPT{ENTER}{ENTER}";
    folder.write("keys", keys);
    ASSERT_EQ(::chmod((folder.path() / "keys").c_str(), 0644), 0);

    // In a sticky folder, where another's file cannot be replaced, and in an open one, where it
    // could be replaced and so made the saver's.
    for (const mode_t folderRights : {01777, 0777}) {
        SCOPED_TRACE(std::to_string(folderRights));
        ASSERT_EQ(::chmod(shared.c_str(), folderRights), 0);
        const Outcome run = RunShell(
            "setpriv --reuid=nobody --regid=nogroup --clear-groups trimensa --script keys "
            "--dump shots --drive C=shared",
            folder.path());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "");
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            const std::string json = folder.read(std::string("shots/") + file.name + ".json");
            const std::filesystem::path path = shared / (std::string(file.name) + ".FIG");
            if (file.saved) {
                EXPECT_NE(json.find("FILE SAVED......"), std::string::npos);
                EXPECT_EQ(folder.read(std::string("shared/") + file.name + ".FIG"), newFigure);
            } else {
                EXPECT_NE(json.find("ERROR -- (PROBALBLE CAUSE)..."), std::string::npos);
                EXPECT_NE(json.find("FILE NOT FOUND."), std::string::npos);
                EXPECT_EQ(folder.read(std::string("shared/") + file.name + ".FIG"), oldFigure);
            }
            EXPECT_EQ(Status(path).st_uid, 0u);
            EXPECT_EQ(Status(path).st_gid, 0u);
            EXPECT_EQ(Status(path).st_mode & 07777, file.rights);
            folder.write(std::string("shared/") + file.name + ".FIG", oldFigure);
        }
        EXPECT_EQ(folder.read("shared/KEPT.FIG"), newFigure);
        EXPECT_EQ(Status(shared / "KEPT.FIG").st_uid, 65534u);
        EXPECT_EQ(FolderNames(shared),
                  (std::set<std::string>{"KEPT.FIG", "MINE.FIG", "OPEN.FIG", "WONLY.FIG"}));
        std::filesystem::remove(shared / "KEPT.FIG");
    }
}

}  // namespace
}  // namespace trimensa::testing
