// Scripted runs of the sample figures through the real binary: every snapshot file they write
// (screen as JSON and as PNG) is byte for byte the recorded one in sample-runs/<SAMPLE>/. After a
// deliberate change of what the screens show, TRIMENSA_REWRITE_GOLDEN=1 records them afresh.
#include <gtest/gtest.h>

#include <set>

#include "tests/app/BinaryRun.h"
#include "tests/support/Golden.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {
namespace {

const std::filesystem::path runsFolder =
    std::filesystem::path(TRIMENSA_TESTS_DIR) / "app/sample-runs";
const std::filesystem::path dataFolder = TRIMENSA_SOURCE_DATA_DIR;
const char* const samples[] = {"CUBE", "PYRAMID", "HOUSE", "VASE"};

TEST(SampleRuns, WriteTheRecordedSnapshotsByteForByte) {
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        ScratchFolder driveC;  // the four samples and nothing else, so the directory stays the same
        for (const char* each : samples)
            std::filesystem::copy_file(dataFolder / (std::string(each) + ".FIG"),
                                       driveC.path() / (std::string(each) + ".FIG"));
        ScratchFolder dump;
        const std::filesystem::path keys = runsFolder / (std::string(sample) + ".keys");
        const Outcome outcome =
            RunBinary("--script '" + keys.string() + "' --dump '" + dump.path().string() + "'",
                      driveC.path());
        ASSERT_EQ(outcome.status, 0) << outcome.output;

        const std::filesystem::path recorded = runsFolder / sample;
        if (RewritingGolden()) {
            std::filesystem::remove_all(recorded);
            std::filesystem::create_directories(recorded);
            for (const std::string& name : FolderNames(dump.path()))
                std::filesystem::copy_file(dump.path() / name, recorded / name);
        }
        const std::set<std::string> names = FolderNames(dump.path());
        ASSERT_EQ(names, FolderNames(recorded));
        for (const std::string& name : names)
            EXPECT_TRUE(FileBytes(dump.path() / name) == FileBytes(recorded / name))
                << name << " differs from the recorded snapshot";
    }
}

}  // namespace
}  // namespace trimensa::testing
