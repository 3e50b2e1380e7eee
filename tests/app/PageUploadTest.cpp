/*
 * Uploads reach PutUploadOnDrive with a scratch folder standing in for drive A, and the tests
 * check both the line the page would show and what the folder holds afterwards. Figure files are
 * kept byte for byte, OBJ models are turned into figure files, and refused files end in a thrown
 * ExitError. Upload folds the returned line and the thrown message into one UploadOutcome, so
 * accepted and refused files are compared in the same way. A case writes its older files to the
 * folder before it uploads, because the point is what happens to them.
 */
#include "app/PageUpload.h"

#include <gtest/gtest.h>

#include <string>

#include "console/ExitError.h"
#include "program/Figure.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa {
namespace {

using testing::FileBytes;
using testing::ScratchFolder;

// Two faces give 4 edges each and the four l records join them, so this cube has 8 + 4 = 12 lines.
const std::string cubeObj =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
    "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 2 3 4\nf 5 6 7 8\nl 1 5\nl 2 6\nl 3 7\nl 4 8\n";

// Whether the file went on the drive, and the line the page shows for it.
struct UploadOutcome {
    bool accepted = false;
    std::string line;
};

// A size of 0 stands for the length of the bytes. Another value is passed on as it is, so a case
// can claim a huge upload without building one.
UploadOutcome Upload(const ScratchFolder& drive, const std::string& name, const std::string& bytes,
                     std::size_t size = 0) {
    try {
        return {true, PutUploadOnDrive(name, bytes, size == 0 ? bytes.size() : size, drive.path(),
                                       'A', *NewHostFileSystem())};
    } catch (const ExitError& refused) {
        return {false, refused.message};
    }
}

TEST(PageUpload, AFigureFileGoesOnTheDriveByteForByteUnderItsDosName) {
    ScratchFolder drive;
    const std::string house = FileBytes(std::string(TRIMENSA_SOURCE_DATA_DIR) + "/HOUSE.FIG");
    // The names are compared as a whole set below, so this older file must be gone and not merely
    // stand beside HOUSE.FIG.
    drive.write("house.fig", "an older file of that name, in another case");

    const UploadOutcome outcome = Upload(drive, "house.fig", house);

    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.line, "house.fig put on drive A as A:HOUSE.FIG");
    EXPECT_EQ(drive.names(), std::set<std::string>{"HOUSE.FIG"});
    EXPECT_EQ(drive.read("HOUSE.FIG"), house);
}

// The figures expected byte for byte: the model's own coordinates, every edge of a face once, the
// lines as the file gives them.
TEST(PageUpload, AnObjModelIsImportedAsAFigureOfItsName) {
    // The two counts come first, then x, y and z of each point, then two point numbers for each
    // line, and the closing \x1A.
    const std::string cubeFig =
        " 8 \r\n 12 \r\n"
        "-1 \r\n-1 \r\n-1 \r\n 1 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n-1 \r\n 1 \r\n-1 \r\n"
        "-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n-1 \r\n 1 \r\n 1 \r\n"
        " 1 \r\n 2 \r\n 2 \r\n 3 \r\n 3 \r\n 4 \r\n 4 \r\n 1 \r\n"  // the first face
        " 5 \r\n 6 \r\n 6 \r\n 7 \r\n 7 \r\n 8 \r\n 8 \r\n 5 \r\n"  // the second
        " 1 \r\n 5 \r\n 2 \r\n 6 \r\n 3 \r\n 7 \r\n 4 \r\n 8 \r\n\x1A";
    // Indices counted back from the last vertex and written with texture and normal numbers.
    const std::string triangleObj = "v 0 0 0\nv 2 0 0\nv 0 3 0.5\nf -3/1 -2/1/1 -1//1\n";
    // With three vertices, -3, -2 and -1 mean points 1, 2 and 3, so the edges are 1-2, 2-3 and
    // 3-1. The 0.5 loses its leading zero.
    const std::string triangleFig =
        " 3 \r\n 3 \r\n 0 \r\n 0 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n 0 \r\n 3 \r\n .5 \r\n"
        " 1 \r\n 2 \r\n 2 \r\n 3 \r\n 3 \r\n 1 \r\n\x1A";
    ScratchFolder drive;

    const UploadOutcome cube = Upload(drive, "Cube.obj", cubeObj);
    const UploadOutcome triangle = Upload(drive, "tri.OBJ", triangleObj);

    EXPECT_TRUE(cube.accepted);
    EXPECT_EQ(cube.line, "Cube.obj imported as A:CUBE.FIG: 8 points, 12 lines");
    EXPECT_EQ(triangle.line, "tri.OBJ imported as A:TRI.FIG: 3 points, 3 lines");
    EXPECT_EQ(drive.names(), (std::set<std::string>{"CUBE.FIG", "TRI.FIG"}));
    EXPECT_EQ(drive.read("CUBE.FIG"), cubeFig);
    EXPECT_EQ(drive.read("TRI.FIG"), triangleFig);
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
    // Counting from 0 up to and including pointCapacity gives one vertex too many: 501 where 500
    // fit.
    for (int i = 0; i <= pointCapacity; ++i)
        tooManyPoints += "v " + std::to_string(i) + " 0 0\n";
    // The cases keep bare pointers into this string, so it has to outlive them.
    const std::string notDos =
        "not a DOS file name (up to 8 letters or digits, a dot and up to 3 more)";
    // The explicit lengths 16 and 9 keep the zero bytes inside the two binary samples; without
    // them the strings would end at the first zero. BIG.FIG has ordinary bytes, so its claimed
    // size, one byte above 4 MiB, is what gets it refused.
    const RefusedCase cases[] = {
        {"toolongname.fig", house, 0, notDos.c_str()},
        {"my house.fig", house, 0, notDos.c_str()},
        {".fig", house, 0, notDos.c_str()},
        {"house.fig.txt", house, 0, notDos.c_str()},
        {"HOUSE.TXT", house, 0, "only figure files (.FIG) and OBJ models (.obj) can be opened"},
        {"HOUSE", house, 0, "only figure files (.FIG) and OBJ models (.obj) can be opened"},
        {"BIG.FIG", house, 4 * 1024 * 1024 + 1, "larger than 4 MiB"},
        {"PHOTO.FIG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0,
         "a binary file, not a figure file"},
        {"PHOTO.OBJ", std::string("v 1 2 3\n\0", 9), 0, "a binary file, not an OBJ model"},
        {"NOTES.FIG", "these are my notes\r\n", 0, "not a figure file"},
        {"CUT.FIG", house.substr(0, house.size() / 2), 0, "not a figure file"},
        // Figure files as the command line takes them: values apart as Load parts them, no
        // value beyond what the counts call for.
        {"TABS.FIG", "0\t0\r\n 0 \r\n\x1A", 0, "not a figure file"},
        {"EXTRA.FIG", " 0 \r\n 0 \r\n 7 \r\n\x1A", 0, "not a figure file"},
        {"HUGE.OBJ", tooManyPoints, 0,
         "it has 501 points and 0 lines; a figure holds at most 500 points and 749 lines"},
        {"BAD.OBJ", "v 1 2 3\nv 1 2\n", 0, "line 2: a vertex needs x, y and z"},
    };
    for (const RefusedCase& c : cases) {
        // A fresh drive for each case keeps a file left by one refusal from being blamed on the
        // next.
        ScratchFolder drive;
        drive.write("KEEP.FIG", house);

        const UploadOutcome outcome = Upload(drive, c.name, c.bytes, c.size);

        EXPECT_FALSE(outcome.accepted) << c.name;
        EXPECT_EQ(outcome.line,
                  std::string(c.name) + ": " + c.why + "; nothing was put on the drive");
        EXPECT_EQ(drive.names(), std::set<std::string>{"KEEP.FIG"}) << c.name;
        EXPECT_EQ(drive.read("KEEP.FIG"), house) << c.name;
    }
}

}  // namespace
}  // namespace trimensa
