// Screen pictures as PNG: the bytes, and the file written the safe way.
#include <gtest/gtest.h>

#include "pictures/png/PngFile.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa {
namespace {

using testing::ScratchFolder;

const std::string pngSignature = "\x89PNG\r\n\x1a\n";

ScreenImage TwoPixels() {
    return {2, 1, {Rgb{255, 0, 0}, Rgb{0, 0, 255}}};
}

TEST(PngFile, APictureBecomesPngBytesAndALibpngErrorBecomesNone) {
    const std::optional<std::string> bytes = PngBytes(TwoPixels());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, pngSignature.size()), pngSignature);
    // A picture of no pixels makes libpng jump back out of the encoder: nothing, and no leak.
    EXPECT_EQ(PngBytes(ScreenImage{}), std::nullopt);
}

TEST(PngFile, TheFileTakesItsNameOnlyWhenCompleteAndLeavesNothingElse) {
    ScratchFolder folder;
    folder.write("shot.png", "old");
    ASSERT_TRUE(WritePng(TwoPixels(), folder.path() / "shot.png"));
    EXPECT_EQ(folder.read("shot.png"), *PngBytes(TwoPixels()));
    EXPECT_EQ(folder.names(), std::set<std::string>{"shot.png"});

    EXPECT_FALSE(WritePng(ScreenImage{}, folder.path() / "shot.png"));
    EXPECT_FALSE(WritePng(TwoPixels(), folder.path() / "missing" / "shot.png"));
    EXPECT_EQ(folder.read("shot.png"), *PngBytes(TwoPixels()));
    EXPECT_EQ(folder.names(), std::set<std::string>{"shot.png"});
}

}  // namespace
}  // namespace trimensa
