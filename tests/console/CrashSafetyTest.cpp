// A process killed at any moment of a save leaves the old figure or the new one, complete, and at
// most the one temporary file it was writing, which the next save removes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "console/Drives.h"
#include "console/TemporaryNames.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa {
namespace {

using testing::ScratchFolder;

// A figure file of many lines, so that a save takes many writes; each one's lines are its mark.
std::string Lines(char mark) {
    std::string lines;
    for (int i = 0; i < 2000; ++i)
        lines += std::string(" ") + mark + " \r\n";
    return lines;
}

void Save(Drives& drives, const std::string& lines) {
    drives.openForWrite("CUBE.FIG");
    for (std::size_t at = 0; at < lines.size(); at += 60)
        drives.write(std::string_view(lines).substr(at, 60));
    drives.close();
}

int Temporaries(const ScratchFolder& folder) {
    int count = 0;
    for (const std::string& name : folder.names())
        count += TemporaryOwner(name).has_value();
    return count;
}

TEST(CrashSafety, AKilledSaveLeavesTheOldOrTheNewFigureAndNoPileOfTemporaries) {
    ScratchFolder folder;
    DriveMap map;
    map.folders[2] = folder.path();
    const std::string figures[] = {Lines('1'), Lines('2')};
    {
        Drives drives(map);
        Save(drives, figures[0]);
    }
    std::mt19937 random(20261222);
    constexpr int kills = 60;
    for (int kill = 0; kill < kills; ++kill) {
        // Each saver begins with the figure the file does not hold, then goes back and forth.
        const unsigned first = folder.read("CUBE.FIG") == figures[0] + "\x1A" ? 1 : 0;
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            Drives drives(map);
            for (unsigned round = first;; ++round)
                Save(drives, figures[round % 2]);
        }
        // A random moment within the first few saves.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string file = folder.read("CUBE.FIG");
        const std::string expected[] = {figures[0] + "\x1A", figures[1] + "\x1A"};
        EXPECT_TRUE(file == expected[0] || file == expected[1])
            << "kill " << kill << ": " << file.size() << " bytes";
        EXPECT_LE(Temporaries(folder), 1) << "kill " << kill;
    }
    Drives drives(map);
    Save(drives, figures[0]);
    EXPECT_EQ(folder.names(), std::set<std::string>{"CUBE.FIG"});
}

}  // namespace
}  // namespace trimensa
