/*
 * Checks which file name SaveScreenshot picks in a folder where the first two numbers are taken,
 * one by a dangling link and one by a file.
 */
#include "frontends/sdl/Screenshot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "console/Console.h"

namespace trimensa {
namespace {

// F12 never writes through a link, dangling or not, nor replaces anything that stands at a name.
TEST(Screenshot, TakesTheFirstNameAtWhichNothingStandsNotEvenALink) {
    std::string pattern = (std::filesystem::temp_directory_path() / "shots-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so folder can be set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // The target does not exist, so a check that follows links would take this name for free.
    std::filesystem::create_symlink(folder / "elsewhere.png", folder / "trimensa-0001.png");
    std::ofstream(folder / "trimensa-0002.png") << "kept";
    Console console;
    console.selectTextScreen();

    EXPECT_EQ(SaveScreenshot(console, folder), folder / "trimensa-0003.png");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "trimensa-0001.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere.png"));
    EXPECT_EQ(std::filesystem::file_size(folder / "trimensa-0002.png"), 4u);
    EXPECT_GT(std::filesystem::file_size(folder / "trimensa-0003.png"), 0u);
    // The link, the old file and the new picture: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trimensa
