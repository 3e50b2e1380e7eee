#include <gtest/gtest.h>

#include "console/Console.h"
#include "frontends/script/ScriptHost.h"
#include "shell/Shell.h"

namespace trimensa {
namespace {

// Plays the title alone and keeps a picture at each of its pauses.
class PausePictures : public ScriptHost {
  public:
    PausePictures() : ScriptHost({}, [](const std::string&, const Snapshot&, const Console&) {}) {}
    void pause(Console& console, int milliseconds) override {
        pauses.push_back(milliseconds);
        pictures.push_back(TakeSnapshot(console, {}));
    }
    std::vector<int> pauses;
    std::vector<Snapshot> pictures;
};

int CountRows(const Snapshot& snap, int colour, int top, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < 320; ++x)
            n += snap.pixel(x, y) == colour;
    }
    return n;
}

TEST(TitleScreen, FansBandsAndTextsWithPausesOfOneTwoAndFive) {
    PausePictures host;
    Console console;
    console.attach(host);
    Program program(console);
    TitleScreen(program);

    ASSERT_EQ(host.pauses.size(), 3u);
    EXPECT_EQ(host.pauses[1], 2 * host.pauses[0]);
    EXPECT_EQ(host.pauses[2], 5 * host.pauses[0]);

    const Snapshot& fans = host.pictures[0];
    ASSERT_EQ(fans.mode, "graphics");
    EXPECT_EQ(CountRows(fans, 0, 0, 50), 320 * 51);     // the top band wiped, row 50 included
    EXPECT_EQ(CountRows(fans, 0, 147, 199), 320 * 53);  // the bottom band wiped, row 147 included
    EXPECT_GT(CountRows(fans, 1, 51, 146), 0);
    EXPECT_GT(CountRows(fans, 2, 51, 146), 0);
    EXPECT_EQ(fans.pixel(160, 100), 2);  // where every line of the bottom fan passes last

    const Snapshot& name = host.pictures[1];
    EXPECT_EQ(name.row(3).substr(0, 15), "T R I M E N S A");
    EXPECT_GT(CountRows(name, 3, 16, 23), 0);

    const Snapshot& credit = host.pictures[2];
    EXPECT_EQ(credit.row(22).substr(0, 24), "            by  Quintaro");
    EXPECT_GT(CountRows(credit, 3, 168, 175), 0);

    // It ends on the cleared graphics screen.
    EXPECT_EQ(console.mode(), ScreenMode::graphics);
    const Snapshot after = TakeSnapshot(console, {});
    EXPECT_EQ(CountRows(after, 0, 0, 199), 320 * 200);
}

}  // namespace
}  // namespace trimensa
