// `trimensa FIGURE.FIG`, as a launcher starts it with a file: the figure is loaded from its own
// folder as Load loads it and shown in the view; what Load could not read is refused in one line
// before any front end opens.
#include <gtest/gtest.h>

#include "files/FigureFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/files/FigureFixture.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

// The program starts in elsewhere while the figure lies in figures, so a mix-up of the working
// folder and the figure's own folder would show. The copy has a lower-case name, which Load has to
// accept as well.
TEST(StartFigure, TheFigureIsLoadedFromItsFolderAndShownAsTheViewShowsIt) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "figures");
    std::filesystem::create_directory(folder.path() / "elsewhere");
    std::filesystem::copy_file(std::filesystem::path(TRIMENSA_SOURCE_DATA_DIR) / "HOUSE.FIG",
                               folder.path() / "figures" / "house.fig");
    // The view after the title, F1 to the menu, then Save as COPY: on the figure's drive C.
    folder.write("elsewhere/keys.txt", "{SNAP view}{F1}5COPY{ENTER}{ENTER}8{ENTER}");
    const Outcome run = RunBinary("--script keys.txt --dump shots ../figures/house.fig",
                                  folder.path() / "elsewhere");
    ASSERT_EQ(run.status, 0) << run.output;
    // The render command supplies the expected picture, so the view is held to the same pixels
    // without a recorded image.
    const Outcome rendered = RunBinary("render figures/house.fig house.png", folder.path());
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    EXPECT_EQ(folder.read("elsewhere/shots/view.png"), folder.read("house.png"));
    // Saving straight after loading must give back the same bytes, in the folder the figure came
    // from.
    EXPECT_EQ(folder.read("figures/COPY.FIG"), folder.read("figures/house.fig"));
    // An empty read here means that no copy landed in the folder the program was started from.
    EXPECT_TRUE(folder.read("elsewhere/COPY.FIG").empty());
}

TEST(StartFigure, WhatLoadCouldNotReadIsRefusedInOneLine) {
    ScratchFolder folder;
    // A valid figure stored under two unsuitable names, so those refusals can come from the name
    // alone.
    const std::string house = FigureFileBytes(MakeFigure({{0, 0, 0}, {10, 10, 10}}, {{1, 2}}));
    folder.write("my house.fig", house);
    folder.write("HOUSE.OBJ", house);
    // The first number is the count of points: this file announces two and then ends.
    folder.write("SHORT.FIG", " 2 \r\n");
    // 900 points exceed pointCapacity, which is 500, so the count is enough to refuse the file.
    folder.write("HUGE.FIG", " 900 \r\n 0 \r\n");
    folder.write("keys.txt", "{SNAP never}");
    const struct {
        std::string arguments;
        int status;
        std::string line;
    } cases[] = {
        {"'my house.fig'", 1,
         "trimensa: load: 'my house.fig' cannot be loaded: Load reads 8.3 names ending in .FIG; "
         "it would need to be 'MYHOUSE.FIG'\n"},
        {"HOUSE.OBJ", 1,
         "trimensa: load: 'HOUSE.OBJ' cannot be loaded: Load reads 8.3 names ending in .FIG; it "
         "would need to be 'HOUSE.FIG'\n"},
        {"GONE.FIG", 1, "trimensa: load: cannot read 'GONE.FIG': No such file or directory\n"},
        {"HUGE.FIG", 1, "trimensa: load: 'HUGE.FIG' is not a figure or is too large\n"},
        {"SHORT.FIG", 1, "trimensa: load: 'SHORT.FIG' is not a figure or is too large\n"},
        {"A.FIG B.FIG", 2,
         "trimensa: one FIGURE.FIG to load, not 'A.FIG' and 'B.FIG'\nTry 'trimensa --help' for "
         "more information.\n"},
    };
    // The whole output is compared, so an extra line would fail. A figure that cannot be loaded
    // gives status 1 and a single line; two figures are a mistake in the arguments, which gives
    // status 2 and adds the hint about --help.
    for (const auto& c : cases) {
        const Outcome run =
            RunBinary("--script keys.txt --dump shots " + c.arguments, folder.path());
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.output, c.line) << c.arguments;
        // The script asks for a snapshot at once, so a run that got as far as the front end would
        // have left the dump folder behind.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "shots")) << "no front end opened";
    }
    // The folder exists, so the drive argument is sound by itself and only clashes with the
    // figure, which claims drive C for its own folder. SHORT.FIG could not be loaded either, but
    // status 2 shows that the clash is reported first.
    std::filesystem::create_directory(folder.path() / "other");
    const Outcome drive = RunBinary("--script keys.txt --drive C=other SHORT.FIG", folder.path());
    EXPECT_EQ(drive.status, 2);
    EXPECT_NE(drive.output.find("is loaded from its own folder as drive C"), std::string::npos)
        << drive.output;
}

}  // namespace
}  // namespace trimensa::testing
