// Snapshots of a scripted run go into the dump folder the safe way: a link there is replaced, its
// target never written, a pair is whole or not there, and a snapshot that cannot be written ends
// the run with one line and status 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/Console.h"
#include "frontends/script/SnapshotFiles.h"
#include "tests/app/BinaryRun.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScratchFolder.h"
#include "text/Failure.h"

namespace trimensa::testing {
namespace {

TEST(SnapshotFiles, ALinkInTheDumpFolderIsReplacedAndItsTargetLeftAlone) {
    ScratchFolder folder;
    ScratchFolder outside;
    folder.write("keys", "{SNAP view}");
    std::filesystem::create_directory(folder.path() / "shots");
    const std::filesystem::path target = outside.write("precious", "kept");
    std::filesystem::create_symlink(target, folder.path() / "shots" / "view.json");
    std::filesystem::create_symlink(outside.path() / "gone.png",
                                    folder.path() / "shots" / "view.png");

    const Outcome run = RunBinary("--script keys --dump shots", folder.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(outside.read("precious"), "kept");
    EXPECT_FALSE(std::filesystem::exists(outside.path() / "gone.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(folder.path() / "shots" / "view.json")));
    EXPECT_NE(folder.read("shots/view.json").find("\"mode\""), std::string::npos);
    EXPECT_EQ(FolderNames(folder.path() / "shots"),
              (std::set<std::string>{"final.json", "final.png", "view.json", "view.png"}));
}

TEST(SnapshotFiles, ASnapshotThatCannotBeWrittenEndsTheRunWithOneLineAndStatusOne) {
    ScratchFolder folder;
    folder.write("keys", "{SNAP view}1");
    std::filesystem::create_directories(folder.path() / "shots" / "view.json");

    const Outcome run = RunBinary("--script keys --dump shots", folder.path());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write the snapshot 'view'"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // Nothing half-written: no empty file, no temporary file, no final snapshot after the loss.
    EXPECT_EQ(FolderNames(folder.path() / "shots"), std::set<std::string>{"view.json"});
}

// A full disk or a file that cannot be put in place, at each step of the pair: an old pair stays
// whole, or neither file is left; never a text without its picture.
TEST(SnapshotFiles, APairIsWrittenWholeOrNotAtAll) {
    const struct {
        const char* what;
        bool ofThePicture;  // else of the text
        FileOperation operation;
        bool oldPairKept;  // else neither file is left
    } cases[] = {
        {"theTextsDiskFull", false, FileOperation::append, true},
        {"theTextNotFinished", false, FileOperation::finish, true},
        {"thePicturesDiskFull", true, FileOperation::append, true},
        {"thePictureNotFinished", true, FileOperation::finish, true},
        {"thePictureNotPlaced", true, FileOperation::replace, true},
        {"theTextNotPlaced", false, FileOperation::replace, false},
    };
    Console console;
    console.print("NEW");
    const Snapshot snapshot = TakeSnapshot(console, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool withOldPair : {true, false}) {
            ScratchFolder folder;
            if (withOldPair) {
                folder.write("view.json", "old text");
                folder.write("view.png", "old picture");
            }
            FaultyFileSystem json, png;
            (c.ofThePicture ? png : json).failOn(c.operation, failure::diskFull);
            EXPECT_FALSE(WriteSnapshotFiles(folder.path(), "view", snapshot, console, json, png));
            if (withOldPair && c.oldPairKept) {
                EXPECT_EQ(folder.read("view.json"), "old text");
                EXPECT_EQ(folder.read("view.png"), "old picture");
                EXPECT_EQ(folder.names(), (std::set<std::string>{"view.json", "view.png"}));
            } else {
                EXPECT_EQ(folder.names(), std::set<std::string>{});
            }
        }
    }
    ScratchFolder folder;
    FaultyFileSystem json, png;
    ASSERT_TRUE(WriteSnapshotFiles(folder.path(), "view", snapshot, console, json, png));
    EXPECT_NE(folder.read("view.json").find("NEW"), std::string::npos);
    EXPECT_EQ(folder.read("view.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace trimensa::testing
