// Snapshots of a scripted run go into the dump folder the safe way: a link there is replaced, its
// target never written, and a snapshot that cannot be written ends the run with one line and
// status 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/BinaryRun.h"
#include "tests/support/ScratchFolder.h"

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

}  // namespace
}  // namespace trimensa::testing
