/*
 * An upload's name can carry the page's import choices after a line break; these tests follow them
 * from that text to the figure on the drive. SplitUploadName parts the name from the choices,
 * PageImportSettings turns the choices into settings or throws an ExitError with the line for the
 * user, and PutUploadOnDrive imports with those settings.
 */
#include "frontends/web/app/PageImportChoices.h"

#include <gtest/gtest.h>

#include <string>

#include "app/CommandLineReaders.h"
#include "frontends/web/app/PageUpload.h"
#include "models/FitModel.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

using testing::FileBytes;
using testing::ScratchFolder;

TEST(PageImportChoices, TheDialogsWordsAreTheImportsOptions) {
    EXPECT_EQ(SplitUploadName("box.obj").name, "box.obj");
    const PageUploadName sent = SplitUploadName("box.obj\nup=y size=60");
    EXPECT_EQ(sent.name, "box.obj");
    EXPECT_EQ(sent.choices, "up=y size=60");

    const ImportSettings plain = PageImportSettings("box.obj", "");
    // The extent has three states: fittedExtent when nothing is said, the number given by size,
    // and no value at all with keep-units. In the same way, up has no value unless an axis is
    // named.
    EXPECT_EQ(plain.extent, fittedExtent);
    EXPECT_FALSE(plain.up.has_value());
    EXPECT_EQ(PageImportSettings("box.obj", "up=x").up, UpAxis::x);
    EXPECT_EQ(PageImportSettings("box.obj", "up=z size=0.5").up, UpAxis::z);
    EXPECT_EQ(PageImportSettings("box.obj", "up=auto size=0.5").extent, 0.5);
    EXPECT_FALSE(PageImportSettings("box.obj", "up=auto keep-units").extent.has_value());

    const struct {
        const char* choices;
        const char* line;
    } refused[] = {
        {"size=0",
         "box.obj: the size '0' is not a number from 0.001 to 10000; nothing was put "
         "on drive C"},
        {"size=1e9",
         "box.obj: the size '1e9' is not a number from 0.001 to 10000; nothing was "
         "put on drive C"},
        {"size=6x",
         "box.obj: the size '6x' is not a number from 0.001 to 10000; nothing was "
         "put on drive C"},
        {"size=60 keep-units",
         "box.obj: a size and keep units do not go together; nothing was put on drive C"},
        {"up=w",
         "box.obj: the page asked for 'up=w', which is not a choice of the import; "
         "nothing was put on drive C"},
    };
    // The whole message is compared, since it is what the user reads. ADD_FAILURE catches choices
    // that are accepted, which would otherwise pass unnoticed.
    for (const auto& each : refused) {
        SCOPED_TRACE(each.choices);
        try {
            PageImportSettings("box.obj", each.choices);
            ADD_FAILURE() << "taken";
        } catch (const ExitError& error) {
            EXPECT_EQ(error.message, each.line);
        }
    }
}

// The choices reach the import: a model tall in y stands up with up=y, is as wide as asked, or
// keeps its own coordinates.
TEST(PageImportChoices, AModelIsImportedWithTheChoices) {
    // A box 2 wide in x, 10 in y and 1 in z: eight corners, then the four edges of each z face and
    // the four that join them.
    const std::string tall =
        "v 0 0 0\nv 2 0 0\nv 2 10 0\nv 0 10 0\nv 0 0 1\nv 2 0 1\nv 2 10 1\nv 0 10 1\n"
        "l 1 2\nl 2 3\nl 3 4\nl 4 1\nl 5 6\nl 6 7\nl 7 8\nl 8 5\nl 1 5\nl 2 6\nl 3 7\nl 4 8\n";
    // Each import gets a drive of its own, so TALL.FIG can only come from that run; its bytes are
    // copied out before the folder goes.
    const auto import = [&](const char* choices) {
        const ScratchFolder drive;
        const std::string line = PutUploadOnDrive(
            "tall.obj", tall, tall.size(), drive.path(), 'C', *NewHostFileSystem(),
            CommandLineReaders(TRIMENSA_ASSET_READER), PageImportSettings("tall.obj", choices));
        return std::make_pair(line, FileBytes((drive.path() / "TALL.FIG").string()));
    };
    const auto [autoLine, autoFigure] = import("");
    const auto [yLine, yFigure] = import("up=z");
    const auto [sizedLine, sizedFigure] = import("size=80");
    const auto [keptLine, keptFigure] = import("keep-units");
    EXPECT_NE(yLine.find("z up (as asked)"), std::string::npos) << yLine;
    EXPECT_NE(autoFigure, yFigure);
    EXPECT_NE(autoFigure, sizedFigure);
    // The 10 is the box's own length in y, kept unscaled.
    EXPECT_NE(keptFigure.find("10"), std::string::npos) << keptFigure;
    // With size=80 the longest side grows from 10 to 80; 40 is half of that, as far as a side
    // centred on zero would reach.
    EXPECT_NE(sizedFigure.find("40"), std::string::npos) << sizedFigure;
}

}  // namespace
}  // namespace trimensa
