// render --each through the real binary: a folder's pictures side by side in worker processes,
// a broken model reported while the others are made, unchanged files passed over, the sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "files/FigureFile.h"
#include "pictures/png/PngFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/support/Figures.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

// Six faces of 4 edges share each edge between two of them, which leaves 12 lines to draw.
const char* const cubeObj =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 2 3 4\nf 8 7 6 5\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 5 1 4 8\n";

// A folder of three models and a figure, one model broken, a file of notes and one below.
void WriteModels(ScratchFolder& folder) {
    // This one call makes both levels, and it has to come before the writes into them. The model
    // in the lower folder is there to tell a run with -r from a run without it.
    std::filesystem::create_directories(folder.path() / "models" / "below");
    folder.write("models/cube.obj", cubeObj);
    folder.write("models/tetra.off",
                 "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
                 "3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n");
    folder.write("models/broken.obj", "v 0 0 0\nv 1 1\nf 1 2 3\n");
    folder.write("models/LINE.FIG",
                 FigureFileBytes(MakeFigure({{-10, 0, 0}, {10, 5, 0}}, {{1, 2}})));
    folder.write("models/notes.txt", "not a model\n");
    folder.write("models/below/deep.obj", cubeObj);
}

TEST(RenderEach, ABrokenModelIsReportedAndTheOthersAreMade) {
    ScratchFolder folder;
    WriteModels(folder);
    // Four files count here: cube, tetra, broken and LINE. The notes are no model and the folder
    // below is not entered without -r, so 3 made and 1 failed add up to 4.
    const Outcome run = RunBinary("render --each models out -j 3", folder.path());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output,
              "trimensa: render: models/broken.obj: line 2: a vertex needs x, y and z\n"
              "trimensa: render: 3 pictures made, 0 unchanged, 1 failed, in 3 processes\n"
              "trimensa: render: 1 of 4 files in 'models' has no picture\n");
    // A picture keeps the whole name of its source, extension included, so models that differ only
    // in their extension get separate pictures.
    EXPECT_EQ(FolderNames(folder.path() / "out"),
              (std::set<std::string>{"LINE.FIG.png", "cube.obj.png", "tetra.off.png"}));
    // Each picture is the one render makes of its file alone.
    ASSERT_EQ(RunBinary("render models/cube.obj alone.png", folder.path()).status, 0);
    EXPECT_EQ(folder.read("out/cube.obj.png"), folder.read("alone.png"));
}

TEST(RenderEach, OneProcessOrManyMakeTheSamePicturesAndLines) {
    ScratchFolder folder;
    WriteModels(folder);
    // With -r the model in the lower folder joins in, which makes five files, and its picture goes
    // to the same lower folder of the output.
    const Outcome one = RunBinary("render --each models one -r -j 1 --rotate y:30", folder.path());
    const Outcome many =
        RunBinary("render --each models many -r -j 8 --rotate y:30", folder.path());
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(many.status, 1);
    // The same lines, in the same order, but for the count of processes.
    const std::regex processes(" in [0-9]+ process(es)?");
    EXPECT_EQ(std::regex_replace(one.output, processes, ""),
              std::regex_replace(many.output, processes, ""));
    // Eight processes are allowed but there are five files, so five are started.
    EXPECT_NE(many.output.find("in 5 processes"), std::string::npos) << many.output;
    for (const char* name : {"cube.obj.png", "tetra.off.png", "LINE.FIG.png", "below/deep.obj.png"})
        EXPECT_EQ(folder.read(std::string("one/") + name), folder.read(std::string("many/") + name))
            << name;
}

TEST(RenderEach, OnlyFilesChangedSinceTheirPictureAreRenderedAgain) {
    ScratchFolder folder;
    WriteModels(folder);
    // The broken model is mended first; otherwise the first run would end with status 1 and one
    // file would have no picture to be compared with.
    folder.write("models/broken.obj", cubeObj);
    ASSERT_EQ(RunBinary("render --each models out", folder.path()).status, 0);
    // The cube changed after its picture was made.
    const auto later = std::filesystem::last_write_time(folder.path() / "out" / "cube.obj.png") +
                       std::chrono::seconds(5);
    // The new time is counted from the picture's own time and not from the clock, so the cube is
    // newer by a clear 5 seconds however fast the two runs follow each other.
    std::filesystem::last_write_time(folder.path() / "models" / "cube.obj", later);
    // The sheet shows all four pictures, including the three that this run passes over.
    const Outcome again =
        RunBinary("render --each models out --contact-sheet sheet.png", folder.path());
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output,
              "trimensa: render: 1 picture made, 3 unchanged, 0 failed, in 1 process\n");
    // Four cells of 160 x 100 with a name each: two columns, two rows.
    const std::optional<ScreenImage> sheet = DecodedPng(folder.read("sheet.png"));
    ASSERT_TRUE(sheet);
    // An 8 pixel gap stands before the first cell and after each one: 8 + 2 * 168 = 344 wide.
    // Downwards a cell also has 12 pixels for the name, so 8 + 2 * 120 = 248 high.
    EXPECT_EQ(sheet->width, 8 + 2 * (160 + 8));
    EXPECT_EQ(sheet->height, 8 + 2 * (100 + 12 + 8));
}

TEST(RenderEach, MistakesAreRefusedBeforeAnythingIsRendered) {
    ScratchFolder folder;
    WriteModels(folder);
    const struct {
        std::string arguments;
        std::string line;
        // Mistakes on the command line give 2, which is the default here; the folder that does not
        // exist sets its own status of 1.
        int status = 2;
    } cases[] = {
        {"render --each models", "render --each needs the FOLDER of models and the OUTDIR"},
        {"render --each missing out", "render: 'missing' is not a folder", 1},
        {"render --each models out -j 0", "-j takes a whole number of processes from 1 to 256"},
        {"render --each models out --scale 99", "--scale takes 1 to 20"},
        {"render --each models out -o x.png", "-o is for one picture"},
        {"render --each models out --contact-sheet sheet.gif", "must end in .png"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunBinary(c.arguments, folder.path());
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.arguments << ": " << run.output;
    }
    // Checked once after all the cases, since a refusal that came too late would have left the
    // output folder behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

}  // namespace
}  // namespace trimensa::testing
