#include "frontends/web/app/PageUpload.h"

#include <gtest/gtest.h>

#include <string>

#include "app/CommandLineReaders.h"
#include "files/FigureFile.h"
#include "models/ImportModel.h"
#include "program/Figure.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

using testing::FileBytes;
using testing::ScratchFolder;

const std::string cubeObj =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
    "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 2 3 4\nf 5 6 7 8\nl 1 5\nl 2 6\nl 3 7\nl 4 8\n";

// Whether the file went on the drive, and the line the page shows for it.
struct UploadOutcome {
    bool accepted = false;
    std::string line;
};

// Opened in the page, with the readers of the command line standing in for the page's own.
UploadOutcome Upload(const ScratchFolder& drive, const std::string& name, const std::string& bytes,
                     std::size_t size = 0) {
    try {
        return {true,
                PutUploadOnDrive(name, bytes, size == 0 ? bytes.size() : size, drive.path(), 'C',
                                 *NewHostFileSystem(), CommandLineReaders(TRIMENSA_ASSET_READER))};
    } catch (const ExitError& refused) {
        return {false, refused.message};
    }
}

// A figure file goes on the drive byte for byte, under its own DOS name when it has one (stored
// as a Save of that name stores it, so that CAFÉ and CAFÇ stay two files) and else under one of
// ASCII that Load reaches by typing it; a file of that name in another case makes way for it.
TEST(PageUpload, AFigureFileGoesOnTheDriveUnderANameLoadReaches) {
    const std::string house = FileBytes(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/HOUSE.FIG");
    const struct {
        const char* name;
        const char* stored;
        const char* line;
    } cases[] = {
        {"house.fig", "HOUSE.FIG", "house.fig: HOUSE.FIG on drive C: Load HOUSE"},
        {"toolongname.fig", "TOOLONGN.FIG",
         "toolongname.fig: TOOLONGN.FIG on drive C: Load TOOLONGN"},
        {"my house.fig", "MYHOUSE.FIG", "my house.fig: MYHOUSE.FIG on drive C: Load MYHOUSE"},
        {".fig", "FIGURE.FIG", ".fig: FIGURE.FIG on drive C: Load FIGURE"},
        {"CAF\xC3\x89.FIG", "CAF\xC3\x89.FIG",
         "CAF\xC3\x89.FIG: CAF\xC3\x89.FIG on drive C: Load CAF\xC3\x89"},
        {"\xE2\x82\xACURO.fig", "EURO.FIG", "\xE2\x82\xACURO.fig: EURO.FIG on drive C: Load EURO"},
    };
    for (const auto& c : cases) {
        ScratchFolder drive;
        drive.write("house.fig", "an older file of that name, in another case");
        const UploadOutcome outcome = Upload(drive, c.name, house);
        EXPECT_TRUE(outcome.accepted) << c.name << ": " << outcome.line;
        EXPECT_EQ(outcome.line, c.line);
        const std::set<std::string> names = std::string(c.stored) == "HOUSE.FIG"
                                                ? std::set<std::string>{"HOUSE.FIG"}
                                                : std::set<std::string>{"house.fig", c.stored};
        EXPECT_EQ(drive.names(), names) << c.name;
        EXPECT_EQ(drive.read(c.stored), house) << c.name;
    }
    ScratchFolder drive;
    Upload(drive, "CAF\xC3\x89.FIG", house);
    Upload(drive, "CAF\xC3\x87.FIG", house);
    EXPECT_EQ(drive.names(), (std::set<std::string>{"CAF\xC3\x87.FIG", "CAF\xC3\x89.FIG"}));
}

// A model of any format is imported as the command line imports it: the same figure file,
// byte for byte, and the same words on how it was taken.
TEST(PageUpload, AModelIsImportedAsTheCommandLineImportsIt) {
    const std::string stl = testing::StlBinary(testing::Torus(80, 40));  // simplified to fit
    const struct {
        const char* name;
        std::string bytes;
        const char* stored;
    } cases[] = {{"Cube.obj", cubeObj, "CUBE.FIG"},
                 {"tri.OBJ", "v 0 0 0\nv 2 0 0\nv 0 3 0.5\nf -3/1 -2/1/1 -1//1\n", "TRI.FIG"},
                 {"Torus knot.stl", stl, "TORUSKNO.FIG"}};
    for (const auto& c : cases) {
        ScratchFolder drive;
        const UploadOutcome outcome = Upload(drive, c.name, c.bytes);
        const ImportedModel expected = ImportModel(c.bytes, c.name, ImportSettings{},
                                                   CommandLineReaders(TRIMENSA_ASSET_READER));
        const std::string stem = std::string(c.stored).substr(0, std::string(c.stored).find('.'));
        EXPECT_EQ(outcome.line, std::string(c.name) + ": " + ImportReport(expected) + ": " +
                                    c.stored + " on drive C: Load " + stem);
        EXPECT_EQ(drive.names(), std::set<std::string>{c.stored});
        EXPECT_EQ(drive.read(c.stored), FigureFileBytes(expected.figure)) << c.name;
    }
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    std::size_t size;  // 0: the bytes' own size
    const char* why;
};

TEST(PageUpload, ARefusedFileIsOneLineAndLeavesTheDriveAsItWas) {
    const std::string house = FileBytes(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/HOUSE.FIG");
    std::string tooManyPoints;
    for (int i = 0; i <= pointCapacity; ++i)
        tooManyPoints += "v " + std::to_string(i) + " 0 0\n";
    const std::string formats = "(OBJ, STL, PLY, OFF, glTF, GLB, 3DS, COLLADA, FBX, 3MF, AMF): ";
    const std::string aFigure =
        "not a model in a format read here " + formats + "it is a figure file";
    const RefusedCase cases[] = {
        {"HOUSE.TXT", house, 0, aFigure.c_str()},
        {"HOUSE", house, 0, aFigure.c_str()},
        {"BIG.FIG", house, 4 * 1024 * 1024 + 1, "larger than 4 MiB"},
        {"BIG.STL", house, 256 * 1024 * 1024 + 1, "larger than 256 MiB"},
        {"PHOTO.FIG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0,
         "a binary file, not a figure file"},
        {"PHOTO.OBJ", std::string("v 1 2 3\n\0", 9), 0,
         "line 2: a NUL byte: this is not a text file"},
        {"NOTES.FIG", "these are my notes\r\n", 0, "not a figure file"},
        {"CUT.FIG", house.substr(0, house.size() / 2), 0, "not a figure file"},
        // Figure files as the command line takes them: values apart as Load parts them, no
        // value beyond what the counts call for.
        {"TABS.FIG", "0\t0\r\n 0 \r\n\x1A", 0, "not a figure file"},
        {"EXTRA.FIG", " 0 \r\n 0 \r\n 7 \r\n\x1A", 0, "not a figure file"},
        {"HUGE.OBJ", tooManyPoints, 0, "it has 501 points and no face or line to draw"},
        {"BAD.OBJ", "v 1 2 3\nv 1 2\n", 0, "line 2: a vertex needs x, y and z"},
        {"cloud.ply",
         "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n"
         "property float y\nproperty float z\nend_header\n1 2 3\n",
         0, "it has 1 point and no face or line to draw"},
    };
    for (const RefusedCase& c : cases) {
        ScratchFolder drive;
        drive.write("KEEP.FIG", house);

        const UploadOutcome outcome = Upload(drive, c.name, c.bytes, c.size);

        EXPECT_FALSE(outcome.accepted) << c.name;
        EXPECT_EQ(
            outcome.line.substr(0, std::string(c.name).size() + 2 + std::string(c.why).size()),
            std::string(c.name) + ": " + c.why);
        EXPECT_TRUE(outcome.line.ends_with("; nothing was put on the drive")) << outcome.line;
        EXPECT_EQ(drive.names(), std::set<std::string>{"KEEP.FIG"}) << c.name;
        EXPECT_EQ(drive.read("KEEP.FIG"), house) << c.name;
    }
}

}  // namespace
}  // namespace trimensa
