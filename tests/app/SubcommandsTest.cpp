// import, export and render through the real binary: files in and out, refusals and mistakes.
#include <gtest/gtest.h>

#include <map>

#include "files/FigureFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/files/FigureFixture.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {
namespace {

// The faces write their indices in several ways. The last one counts back from the eighth vertex:
// -8 -4 -1 -5 are the vertices 1, 5, 8 and 4. Six faces of 4 edges, each edge shared by two, give
// the 12 lines expected below.
const char* const cubeObj =
    "v -10 -10 -10\nv 10 -10 -10\nv 10 10 -10\nv -10 10 -10\n"
    "v -10 -10 10\nv 10 -10 10\nv 10 10 10\nv -10 10 10\n"
    "f 1/1/1 2/2/1 3/3/1 4/4/1\nf 8 7 6 5\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf -8 -4 -1 -5\n";

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const ScratchFolder& folder) {
    // Comparing two such maps shows a file that was added, removed or changed, all in one check.
    std::map<std::string, std::string> contents;
    for (const std::string& name : FolderNames(folder.path()))
        contents[name] = folder.read(name);
    return contents;
}

// Reads a figure file back with the program's own reader, so a test checks what can be loaded and
// not just which bytes were written. A verdict other than loaded is noted as a failure, and the
// test goes on with whatever the figure holds.
Figure Loaded(const ScratchFolder& folder, const std::string& name) {
    FileInput input(folder.read(name));
    Figure figure;
    EXPECT_EQ(ReadFigureBytes(input, figure), FigureFileVerdict::loaded) << name;
    return figure;
}

TEST(Subcommands, ImportExportAndImportAgainKeepTheFigure) {
    ScratchFolder folder;
    folder.write("cube.obj", cubeObj);
    const Outcome imported = RunBinary("import cube.obj CUBE.FIG", folder.path());
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(imported.output, "trimensa: import: cube.obj: y up (OBJ), 8 points, 12 lines\n");
    const Figure cube = Loaded(folder, "CUBE.FIG");
    EXPECT_EQ(cube.pointCount, 8);
    EXPECT_EQ(cube.lineCount, 12);

    ASSERT_EQ(RunBinary("export CUBE.FIG back.obj", folder.path()).status, 0);
    ASSERT_EQ(RunBinary("import back.obj AGAIN.FIG", folder.path()).status, 0);
    // Equal bytes need two things. Export turns the sign of z and import has to turn it back, and
    // the second import must not rescale: the first has already brought the model to the default
    // size, so there is nothing left to change.
    EXPECT_EQ(folder.read("AGAIN.FIG"), folder.read("CUBE.FIG"));
    EXPECT_EQ(FolderNames(folder.path()),
              (std::set<std::string>{"AGAIN.FIG", "CUBE.FIG", "back.obj", "cube.obj"}));
}

TEST(Subcommands, ExportCountsTheLinesItLeavesOut) {
    ScratchFolder folder;
    folder.write("ODD.FIG",
                 FigureFileBytes(MakeFigure({{0, 0, 0}, {1, 1, 1}}, {{1, 2}, {0, 2}, {2, 7}})));
    const Outcome exported = RunBinary("export ODD.FIG odd.obj", folder.path());
    EXPECT_EQ(exported.status, 0);
    EXPECT_NE(exported.output.find("warning: 2 lines name a point outside the figure"),
              std::string::npos)
        << exported.output;
    // The heading still counts all 3 lines of the figure, while one l record is written. The z of
    // 1 comes out as -1, and a z of 0 stays a plain 0.
    EXPECT_EQ(folder.read("odd.obj"), "# 2 points, 3 lines\nv 0 0 0\nv 1 1 -1\nl 1 2\n");
}

// A model beyond the tables: the counts and the capacities named, nothing written, an old file
// of that name left as it was.
TEST(Subcommands, ImportRefusesAModelBeyondTheCapacities) {
    ScratchFolder folder;
    std::string big;
    for (int i = 0; i < 501; ++i)
        big += "v " + std::to_string(i) + " 0 0\n";
    // One polyline through all 501 points makes 500 lines, which is within the 749 allowed, so the
    // points alone are too many.
    big += "l";
    for (int i = 1; i <= 501; ++i) {
        big += ' ';
        big += std::to_string(i);
    }
    folder.write("big.obj", big + "\n");
    const std::string old = FigureFileBytes(MakeFigure({{0, 0, 0}, {1, 1, 1}}, {{1, 2}}));
    folder.write("KEEP.FIG", old);
    const Outcome refused = RunBinary("import big.obj KEEP.FIG", folder.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("big.obj has 501 points and 500 lines; a figure holds at most "
                                  "500 points and 749 lines: nothing written"),
              std::string::npos)
        << refused.output;
    // The refusal is a single line, with no usage hint after it, because the command line itself
    // was in order.
    EXPECT_EQ(std::count(refused.output.begin(), refused.output.end(), '\n'), 1);
    EXPECT_EQ(folder.read("KEEP.FIG"), old);
    EXPECT_EQ(FolderNames(folder.path()), (std::set<std::string>{"KEEP.FIG", "big.obj"}));

    // The other limit alone: two points and 750 lines, one more than fit. The lines are all the
    // same and each still counts, so import does not merge repeated l records before it checks the
    // capacity.
    std::string lines = "v 0 0 0\nv 1 0 0\n";
    for (int i = 0; i < 750; ++i)
        lines += "l 1 2\n";
    folder.write("lines.obj", lines);
    EXPECT_NE(
        RunBinary("import lines.obj NEW.FIG", folder.path()).output.find("2 points and 750 lines"),
        std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "NEW.FIG"));
}

// Input that cannot be used: one line, status 1, no file written.
TEST(Subcommands, UnusableInputGivesOneLineAndStatusOne) {
    ScratchFolder folder;
    folder.write("bad.obj", "v 0 0 0\nv 1 1 1\n\nf 1 2 z\n");
    folder.write("cube.obj", cubeObj);
    // Two points are announced, which takes six coordinates, but the file stops after the first
    // one.
    folder.write("SHORT.FIG", " 2 \r\n 0 \r\n 1 \r\n");
    // The count of 900 is above the 500 points a figure can hold, so it is refused on the count;
    // no coordinates follow it.
    folder.write("HUGE.FIG", " 900 \r\n 0 \r\n");
    // A well-formed figure file whose coordinates reach 1e30. It gets through reading, and the
    // failure appears when it is drawn.
    folder.write("FAR.FIG",
                 FigureFileBytes(MakeFigure({{0, 0, -99.9999F}, {1e30F, 1e30F, 0}}, {{1, 2}})));
    std::filesystem::create_directory(folder.path() / "folder");
    // A folder with the right ending gets past the check of the name, so the case below reaches
    // the check for a folder.
    std::filesystem::create_directory(folder.path() / "folder.FIG");
    // The command lines here are all well formed; what fails is the file, its contents or the
    // place to write to. That is what separates status 1 from status 2.
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"import bad.obj OUT.FIG", "import: bad.obj: line 4: 'z' is not a vertex index"},
        {"export SHORT.FIG out.obj", "'SHORT.FIG' ends before all its values are read"},
        {"render HUGE.FIG -o out.png", "'HUGE.FIG' is not a figure or is too large"},
        {"render FAR.FIG -o out.svg --scale 20", "the figure cannot be drawn: "},
        {"import missing.obj A.FIG", "trimensa: import: cannot read 'missing.obj': No such file"},
        {"import folder A.FIG", "trimensa: import: 'folder' is a folder, not a file"},
        {"import cube.obj folder.FIG", "import: 'folder.FIG' is a folder, not a file"},
        {"import cube.obj nowhere/A.FIG", "import: cannot write 'nowhere/A.FIG'"},
        {"export folder out.obj", "'folder' is a folder"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBinary(c.arguments, folder.path());
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_NE(outcome.output.find(c.named), std::string::npos)
            << c.arguments << ": " << outcome.output;
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1)
            << outcome.output;
    }
    // Exactly what was set up, so no OUT.FIG, out.obj, out.png or out.svg was left half written.
    EXPECT_EQ(FolderNames(folder.path()),
              (std::set<std::string>{"FAR.FIG", "HUGE.FIG", "SHORT.FIG", "bad.obj", "cube.obj",
                                     "folder", "folder.FIG"}));
}

// A mistake on the command line prints two lines, the complaint and the hint to try --help, and
// ends with status 2. Each case looks for the part of the complaint that names the option or
// argument at fault.
TEST(Subcommands, MistakesGiveOneLineAHintAndStatusTwo) {
    ScratchFolder folder;
    folder.write("cube.obj", cubeObj);
    // One point and no lines are enough, because no case here gets as far as drawing it.
    folder.write("CUBE.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}}, {})));
    std::filesystem::create_directory(folder.path() / "folder");
    // Several values are near misses on purpose. 'Y:3O' ends in the letter O and must not be read
    // as 3 degrees, 2.25 lies within 1 to 20 but is no half step, and 16, 21 and 51 are each one
    // above the largest value allowed.
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"import", "import needs MODEL and FIGURE.FIG"},
        {"import cube.obj", "import needs MODEL and FIGURE.FIG"},
        {"import cube.obj A.FIG B.FIG", "and nothing more"},
        {"import cube.obj folder", "import: the figure 'folder' must end in .FIG"},
        {"import --forced cube.obj A.FIG", "import: unknown option '--forced'"},
        {"import cube.obj A.FIG --up w", "import: --up takes x, y, z or auto, not 'w'"},
        {"export CUBE.FIG out.obj --up y", "export: unknown option '--up'"},
        {"export CUBE.FIG", "export needs FIGURE.FIG and MODEL.obj"},
        {"render", "render needs FIGURE.FIG"},
        {"render CUBE.FIG",
         "render needs the picture: render FIGURE.FIG PICTURE.png, or -o PICTURE.png"},
        {"render CUBE.FIG -o", "render: -o needs a value"},
        {"render CUBE.FIG -o cube.jpg", "must end in .png, .svg or .gif"},
        {"render CUBE.FIG folder", "must end in .png, .svg or .gif"},
        {"render CUBE.FIG -o cube.png --rotate W:30", "--rotate takes X, Y or Z"},
        {"render CUBE.FIG -o cube.png --rotate Y:", "--rotate takes X, Y or Z"},
        {"render CUBE.FIG -o cube.png --rotate Y:3O", "not 'Y:3O'"},
        {"render CUBE.FIG -o cube.png --scale 2.25", "--scale takes 1 to 20 in steps of 0.5"},
        {"render CUBE.FIG -o cube.png --scale 21", "--scale takes 1 to 20"},
        {"render CUBE.FIG -o cube.png --background 16", "--background takes a colour from 0 to 15"},
        {"render CUBE.FIG -o cube.png --zoom 0", "--zoom takes a whole number from 1 to 10"},
        {"render CUBE.FIG -o cube.svg --zoom 2", "--zoom is for PNG and GIF pictures"},
        {"render CUBE.FIG cube.svg -s 64", "--size is for one PNG picture"},
        {"render CUBE.FIG cube.gif -s 64", "--size is for one PNG picture"},
        {"render CUBE.FIG cube.png --size 0", "--size takes N or WxH, each 1 to 4096"},
        {"render CUBE.FIG cube.png --size 64x", "--size takes N or WxH"},
        {"render CUBE.FIG cube.png --zoom 2 -s 64", "--zoom and --size do not go together"},
        {"render CUBE.FIG cube.gif --turntable 0",
         "--turntable takes a whole number from 1 to 3600"},
        {"render CUBE.FIG cube.gif --turntable 4 --fps 51",
         "--fps takes a whole number from 1 to 50"},
        {"render CUBE.FIG cube.gif --turntable 4 --axis w", "--axis takes x, y or z"},
        {"render CUBE.FIG cube.gif --fps 10", "--fps and --axis are for a turntable"},
        {"render CUBE.FIG cube.png --turntable 4 -s 64", "a GIF or a turntable takes --zoom"},
        {"render CUBE.FIG cube.gif --format png", "--format names another kind"},
        {"render CUBE.FIG - --format jpg", "--format takes png, svg or gif"},
        {"render CUBE.FIG -o cube.png --spin", "render: unknown option '--spin'"},
        {"render CUBE.FIG cube.png --z-up",
         "render: --z-up is for a model: 'CUBE.FIG' is a figure file, drawn as it is"},
        {"render CUBE.FIG cube.png --up z --model-size 5", "render: --up is for a model: "},
        {"render CUBE.FIG cube.png --no-simplify", "render: --no-simplify is for a model: "},
        {"render CUBE.FIG OTHER.png -o cube.png", "render takes the picture once"},
        {"render CUBE.FIG A.png B.png", "render takes FIGURE.FIG and PICTURE, not 3 files"},
        {"--mute render CUBE.FIG", "the subcommand 'render' must come first"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBinary(c.arguments, folder.path());
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_NE(outcome.output.find(c.named), std::string::npos)
            << c.arguments << ": " << outcome.output;
        EXPECT_NE(outcome.output.find("Try 'trimensa --help'"), std::string::npos) << c.arguments;
        // Counting the line ends catches a second complaint about the same mistake, which looking
        // for the text would miss.
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 2)
            << outcome.output;
    }
    // OTHER.png, A.png and the cube pictures are missing from this set, so a refused command had
    // not yet opened its output.
    EXPECT_EQ(FolderNames(folder.path()),
              (std::set<std::string>{"CUBE.FIG", "cube.obj", "folder"}));
}

// The extreme values of every numeric option are refused as mistakes before any arithmetic is
// done with them (under the sanitizers, an overflow on the way would end the program instead).
TEST(Subcommands, EveryNumericOptionChecksItsRangeBeforeItsArithmetic) {
    ScratchFolder folder;
    folder.write("cube.obj", cubeObj);
    folder.write("CUBE.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}}, {})));
    const std::string render = "render CUBE.FIG cube.png ";
    const std::string turntable = "render CUBE.FIG cube.gif --turntable 4 ";
    // The page and margin cases use an SVG picture of the model, where these options apply, so it
    // is the value that gets refused.
    const std::string plot = "render cube.obj cube.svg ";
    // The values lie around the limits of a 32-bit int, 2147483647 and -2147483648, with one step
    // beyond each. The twenty-digit number does not fit in 64 signed bits either. 1000000000 fits
    // in an int, but its square does not, which matters for a width times a height.
    const std::vector<std::string> wholes = {"2147483647",  "2147483648",           "-2147483648",
                                             "-2147483649", "99999999999999999999", "1000000000"};
    // 1e38 still fits in a float and 1e39 does not; 1e308 fits in a double and 1e309 does not.
    // 3.4028236e38 lies just past the largest float, so it becomes infinite if it is narrowed
    // before its range is checked.
    const std::vector<std::string> reals = {"1e38",  "-1e38",  "1e39",        "1e308",
                                            "1e309", "-1e400", "3.4028236e38"};
    struct Case {
        std::string arguments;
        std::string named;
    };
    std::vector<Case> cases;
    // The size is tried alone, as the width, as the height and as both, so that a check of one
    // side cannot stand in for the other.
    for (const std::string& whole : wholes) {
        cases.push_back({render + "--size " + whole, "--size takes N or WxH"});
        cases.push_back({render + "--size " + whole + "x10", "--size takes N or WxH"});
        cases.push_back({render + "--size 10x" + whole, "--size takes N or WxH"});
        cases.push_back({render + "--size " + whole + "x" + whole, "--size takes N or WxH"});
        cases.push_back({render + "--zoom " + whole, "--zoom takes a whole number"});
        cases.push_back({render + "--background " + whole, "--background takes a colour"});
        cases.push_back({"render CUBE.FIG cube.gif --turntable " + whole, "--turntable takes"});
        cases.push_back({turntable + "--fps " + whole, "--fps takes"});
    }
    for (const std::string& real : reals) {
        cases.push_back({render + "--scale " + real, "--scale takes"});
        cases.push_back({plot + "--margin " + real, "margin"});
        cases.push_back({plot + "--page " + real + "x100", "--page takes"});
        cases.push_back({plot + "--page 100x" + real, "--page takes"});
        cases.push_back({"render cube.obj cube.png --model-size " + real, "--model-size takes"});
        cases.push_back({"render cube.obj cube.png --flat-angle " + real, "--flat-angle takes"});
        cases.push_back({"import cube.obj CUBE2.FIG --size " + real, "--size takes"});
        cases.push_back({"import cube.obj CUBE2.FIG --flat-angle " + real, "--flat-angle takes"});
    }
    for (const auto& c : cases) {
        const Outcome outcome = RunBinary(c.arguments, folder.path());
        EXPECT_EQ(outcome.status, 2) << c.arguments << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.named), std::string::npos)
            << c.arguments << ": " << outcome.output;
    }
    // No case wrote a picture or CUBE2.FIG. The folder is compared once at the end, since the
    // first stray file would stay there.
    EXPECT_EQ(FolderNames(folder.path()), (std::set<std::string>{"CUBE.FIG", "cube.obj"}));
}

// A swapped or mistaken command line: refused with one line (and the hint for a mistake on the
// command line), and every file in the folder, each old output among them, as it was.
TEST(Subcommands, AMistakenCommandLineNeverReplacesAFile) {
    ScratchFolder folder;
    folder.write("model.obj", cubeObj);
    folder.write("model.FIG", cubeObj);  // an OBJ model under a figure's name
    folder.write("MYFIG.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}, {1, 2, 3}}, {{1, 2}})));
    folder.write("empty.obj", "");
    folder.write("notes.txt", "a list\nof things\n");
    // 40 by 20 corners make 800 points, too many for a figure. Import would normally simplify such
    // a model, so the case that needs a refusal adds --no-simplify.
    folder.write("torus.stl", StlBinary(Torus(40, 20)));
    folder.write("OLD.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}, {1, 0, 0}}, {{1, 2}})));
    // These stand at the names the cases give as output. Without them a command that emptied its
    // output before failing would go unnoticed.
    for (const char* old : {"old.obj", "old.png", "old.svg", "NOTES.FIG"})
        folder.write(old, "an old file");
    // Taken after the last write of the setup, because every case is held against it.
    const std::map<std::string, std::string> before = Contents(folder);
    const std::string formats = "(OBJ, STL, PLY, OFF, glTF, GLB, 3DS, COLLADA, FBX, 3MF, AMF): ";
    // Status 2 belongs to what the command line shows by itself, such as a wrong ending or the
    // input given again as the output, here by way of './'. Status 1 belongs to what is found on
    // opening the files: contents of the wrong kind, an output that would be lost, or a place that
    // cannot be written to.
    const struct {
        std::string arguments;
        int status;
        std::string named;
    } cases[] = {
        {"export model.obj MYFIG.FIG", 2, "export: the model 'MYFIG.FIG' must end in .obj"},
        {"import MYFIG.FIG old.obj", 2, "import: the figure 'old.obj' must end in .FIG"},
        {"render MYFIG.FIG -o OLD.FIG", 2, "render: the picture 'OLD.FIG' must end in .png"},
        {"render MYFIG.FIG OLD.FIG", 2, "render: the picture 'OLD.FIG' must end in .png"},
        {"import model.FIG ./model.FIG", 2, "import: './model.FIG' is the input"},
        {"import model.obj OLD.FIG --size 0", 2, "import: --size takes a size from 0.001"},
        {"import model.obj OLD.FIG --size 10 --keep-units", 2, "do not go together"},
        {"import model.obj OLD.FIG --flat-angle 90", 2, "--flat-angle takes an angle from 0 to 89"},
        {"export model.obj old.obj", 1,
         "export: 'model.obj' is not a figure file: its first value 'v' is not a count of points"},
        {"render notes.txt -o old.png", 1, "render: 'notes.txt' is not a figure file: "},
        {"render empty.obj -o old.svg", 1, "render: 'empty.obj' is not a figure file: "},
        {"import empty.obj OLD.FIG", 1,
         "import: empty.obj is not a model in a format read here " + formats + "it is empty"},
        {"import MYFIG.FIG OLD.FIG", 1, formats + "it is a figure file"},
        {"import torus.stl OLD.FIG --no-simplify", 1,
         "import: torus.stl has 800 points and 1600 lines; a figure holds at most 500 points and "
         "749 lines: nothing written"},
        {"import model.obj /proc/X.FIG", 1, "import: cannot write '/proc/X.FIG'"},
        // What stands at the output's name is no earlier output: refused, the mistake named.
        {"export MYFIG.FIG model.obj", 1,
         "export: model.obj holds a model with faces; did you mean: trimensa import model.obj "
         "MYFIG.FIG?"},
        {"import model.obj model.FIG", 1,
         "import: 'model.FIG' holds a model (OBJ), not a figure; did you mean: trimensa import "
         "model.FIG NEW.FIG?"},
        {"import model.obj NOTES.FIG", 1,
         "import: 'NOTES.FIG' is not a figure file and would be lost: give another name, or "
         "--force to replace it"},
        {"render MYFIG.FIG -o /nonexistent/x.png", 1, "render: cannot write '/nonexistent/x.png'"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBinary(c.arguments, folder.path());
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        EXPECT_NE(outcome.output.find(c.named), std::string::npos)
            << c.arguments << ": " << outcome.output;
        // One line, and the hint after a mistake on the command line: as many as the status.
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), c.status)
            << outcome.output;
        // Compared after each case and not once at the end, so the message names the command line
        // that did the damage.
        EXPECT_EQ(Contents(folder), before) << c.arguments;
    }
}

// --force replaces what a plain run refuses to; an earlier output of the same kind is replaced
// without it.
TEST(Subcommands, ForceReplacesAFileThatIsNoEarlierOutput) {
    ScratchFolder folder;
    folder.write("model.obj", cubeObj);
    folder.write("NOTES.FIG", "my notes");
    folder.write("MYFIG.FIG", FigureFileBytes(MakeFigure({{0, 0, 0}, {1, 2, 3}}, {{1, 2}})));
    // The order of these four commands matters. The first two need --force, because NOTES.FIG
    // holds text and model.obj holds faces. They leave a figure file and a plain export at those
    // names, and so the last two may replace what they find without it.
    ASSERT_EQ(RunBinary("import model.obj NOTES.FIG --force", folder.path()).status, 0);
    EXPECT_EQ(Loaded(folder, "NOTES.FIG").lineCount, 12);
    ASSERT_EQ(RunBinary("export MYFIG.FIG model.obj --force", folder.path()).status, 0);
    // The model with faces is gone, and the file now has the form of an export: points and l
    // records, with the z of 3 turned to -3.
    EXPECT_EQ(folder.read("model.obj"), "# 2 points, 1 lines\nv 0 0 0\nv 1 2 -3\nl 1 2\n");
    ASSERT_EQ(RunBinary("export NOTES.FIG model.obj", folder.path()).status, 0);
    ASSERT_EQ(RunBinary("import model.obj MYFIG.FIG", folder.path()).status, 0);
    // Import writes the same bytes over MYFIG.FIG as it first wrote to NOTES.FIG, although the
    // model went through an export in between.
    EXPECT_EQ(folder.read("MYFIG.FIG"), folder.read("NOTES.FIG"));
}

TEST(Subcommands, ImportSaysWhatItSimplifiedAndWhichNamesCannotBeLoaded) {
    ScratchFolder folder;
    // 80 by 40 corners make 3200 points, far above the capacity, so this import has to simplify.
    folder.write("torus.stl", StlBinary(Torus(80, 40)));
    const Outcome simplified = RunBinary("import torus.stl TORUS.FIG", folder.path());
    ASSERT_EQ(simplified.status, 0) << simplified.output;
    const Figure torus = Loaded(folder, "TORUS.FIG");
    EXPECT_LE(torus.pointCount, pointCapacity);
    EXPECT_LE(torus.lineCount, lineCapacity);
    // The start and the end of the line are checked separately. How far the model gets simplified
    // is not fixed here, only that it fits.
    const std::string counts = "trimensa: import: torus.stl: z up (STL), 3 200 points, ";
    EXPECT_EQ(simplified.output.substr(0, counts.size()), counts) << simplified.output;
    // The counts are taken from the file read back, so the line has to tell what was really
    // written.
    const std::string result = ", simplified to " + std::to_string(torus.pointCount) + " points, " +
                               std::to_string(torus.lineCount) + " lines\n";
    EXPECT_TRUE(simplified.output.ends_with(result)) << simplified.output;
    EXPECT_EQ(std::count(simplified.output.begin(), simplified.output.end(), '\n'), 1);

    folder.write("cube.stl", StlText(UnitCube()));
    // The name that would be needed keeps 8 characters of the stem, so icosphere loses its last
    // letter. Spaces are dropped, accented letters and the euro sign become plain letters, and a
    // name with nothing left to keep becomes FIGURE. One literal is split in two because the f
    // after \xAF is a hexadecimal digit and would be read as part of the escape.
    const struct {
        const char* output;
        const char* needed;
    } names[] = {{"icosphere.fig", "ICOSPHER.FIG"},
                 {"my model.FIG", "MYMODEL.FIG"},
                 {"\xE2\x82\xACURO.FIG", "EURO.FIG"},
                 {"Caf\xC3\xA9 na\xC3\xAF"
                  "f.FIG",
                  "CAFENAIF.FIG"},
                 {"\xE6\x97\xA5\xE6\x9C\xAC.FIG", "FIGURE.FIG"}};
    for (const auto& name : names) {
        // The shell quotes keep 'my model.FIG' one argument.
        const Outcome warned =
            RunBinary("import cube.stl '" + std::string(name.output) + "'", folder.path());
        EXPECT_EQ(warned.status, 0);
        EXPECT_EQ(warned.output,
                  "trimensa: import: cube.stl: z up (STL), 8 points, 12 lines\n"
                  "trimensa: import: warning: Load and Directory cannot reach '" +
                      std::string(name.output) +
                      "', which is not an 8.3 name; it would need to be '" + name.needed + "'\n");
        // The name is only warned about: the status stays 0 and the figure stands under the name
        // as typed, so it has to load from there.
        EXPECT_EQ(Loaded(folder, name.output).lineCount, 12);
    }
}

// A box of 1 x 1 x 3 standing along z, as a binary STL (whose up is z).
std::string TowerStl() {
    TriangleMesh tower = UnitCube();
    for (auto& v : tower.vertices)
        v[2] *= 3;
    return StlBinary(tower);
}

// The options of import as typed: the extent, the units, the turn and the flat angle.
TEST(Subcommands, ImportOptionsReachTheImporter) {
    ScratchFolder folder;
    folder.write("tower.stl", TowerStl());
    // By default the longest side becomes 40 and the box is centred. The height of 3 then reaches
    // 20 on one axis and the sides of 1 reach 20/3 on the others. With z up the height lands on y;
    // with --up y or --up x it stays along z. A size of 60 gives 30 and 10, and --keep-units
    // leaves the lengths 1, 3 and 1. A flat angle of 0 also keeps the diagonal of each of the 6
    // faces: 12 + 6 = 18 lines.
    const struct {
        std::string options;
        std::array<float, 3> most;
        int lines;
    } cases[] = {
        {"", {20.0F / 3, 20, 20.0F / 3}, 12},  // STL: z up
        {"--size 60", {10, 30, 10}, 12},
        {"--keep-units", {1, 3, 1}, 12},
        {"--z-up", {20.0F / 3, 20, 20.0F / 3}, 12},
        {"--up z", {20.0F / 3, 20, 20.0F / 3}, 12},
        {"--up auto", {20.0F / 3, 20, 20.0F / 3}, 12},
        {"--up y", {20.0F / 3, 20.0F / 3, 20}, 12},
        {"--up x", {20.0F / 3, 20.0F / 3, 20}, 12},
        {"--flat-angle 0", {20.0F / 3, 20, 20.0F / 3}, 18},
    };
    for (const auto& c : cases) {
        // Each case writes over the TOWER.FIG of the one before, which needs no --force because
        // that is a figure file.
        const Outcome outcome = RunBinary("import tower.stl TOWER.FIG " + c.options, folder.path());
        ASSERT_EQ(outcome.status, 0) << c.options << ": " << outcome.output;
        const Figure figure = Loaded(folder, "TOWER.FIG");
        // The start lies far below all the coordinates expected here, so the first point always
        // replaces it.
        std::array<float, 3> most = {-1e30F, -1e30F, -1e30F};
        // Points are numbered from 1, as the lines name them, so the count itself is the last
        // index.
        for (int n = 1; n <= figure.pointCount; ++n) {
            most = {std::max(most[0], figure.points.x[n]), std::max(most[1], figure.points.y[n]),
                    std::max(most[2], figure.points.z[n])};
        }
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(most[axis], c.most[axis], 1e-5) << c.options << " axis " << axis;
        EXPECT_EQ(figure.lineCount, c.lines) << c.options;
    }
}

// render imports a model with import's options, through the same parser: the picture of the model
// is the picture of the figure import writes, and a bad value is refused in import's words.
TEST(Subcommands, RenderOfAModelTakesImportsOptions) {
    ScratchFolder folder;
    folder.write("tower.stl", TowerStl());
    // The two spellings differ for the size alone: in render --size is that of the picture, so the
    // model's is called --model-size.
    struct Options {
        std::string importOptions;
        std::string renderOptions;  // the same, in render's words
    };
    const Options same[] = {
        {"--z-up", "--z-up"},
        {"--up y", "--up y"},
        {"--size 60 --flat-angle 0", "--model-size 60 --flat-angle 0"},
        {"--keep-units --no-simplify", "--keep-units --no-simplify"},
    };
    std::vector<std::string> pictures;
    for (const auto& c : same) {
        // The figure is tilted by -20 degrees in both pictures, so that a difference in depth
        // shows as well.
        const Outcome rendered = RunShell(
            "trimensa render tower.stl model.png --rotate X:-20 " + c.renderOptions, folder.path());
        ASSERT_EQ(rendered.status, 0) << c.renderOptions << ": " << rendered.output;
        // The two commands are joined by &&, so a failed import gives the status and no older
        // TOWER.FIG gets rendered in its place.
        const Outcome imported =
            RunShell("trimensa import tower.stl TOWER.FIG --force " + c.importOptions +
                         " 2>/dev/null && trimensa render TOWER.FIG "
                         "figure.png --rotate X:-20",
                     folder.path());
        ASSERT_EQ(imported.status, 0) << c.importOptions << ": " << imported.output;
        EXPECT_EQ(folder.read("model.png"), folder.read("figure.png")) << c.renderOptions;
        // Kept in the order of the cases, so 0 is the picture with z up and 1 the one with y up.
        pictures.push_back(folder.read("model.png"));
    }
    EXPECT_NE(pictures[0], pictures[1]);  // the options reach the import: y up lies down

    // Each bad value goes to both subcommands. The pair of quotes stands for an empty argument,
    // which has to be refused like a wrong number.
    const Options mistaken[] = {
        {"--up w", "--up w"},
        {"--flat-angle 90", "--flat-angle 90"},
        {"--flat-angle ''", "--flat-angle ''"},
        {"--size 0", "--model-size 0"},
        {"--size 1e5", "--model-size 1e5"},
        {"--size 5 --keep-units", "--model-size 5 --keep-units"},
    };
    for (const auto& c : mistaken) {
        const Outcome imported =
            RunShell("trimensa import tower.stl OTHER.FIG " + c.importOptions, folder.path());
        const Outcome rendered =
            RunShell("trimensa render tower.stl other.png " + c.renderOptions, folder.path());
        EXPECT_EQ(imported.status, 2) << c.importOptions;
        EXPECT_EQ(rendered.status, 2) << c.renderOptions;
        std::string inImportsWords = imported.output;
        // Turns import's message into the one expected of render, by changing the first "import: "
        // and, where it appears, the first "--size ". The lengths 8 and 7 include the trailing
        // space. The option is looked for first because the messages about --up and --flat-angle
        // do not contain it, and replacing at npos would throw.
        inImportsWords.replace(inImportsWords.find("import: "), 8, "render: ");
        if (const std::size_t size = inImportsWords.find("--size "); size != std::string::npos)
            inImportsWords.replace(size, 7, "--model-size ");
        // The outputs are compared whole, so the hint after the complaint has to agree as well.
        EXPECT_EQ(rendered.output, inImportsWords) << c.renderOptions;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "OTHER.FIG"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "other.png"));
}

// "-" reads standard input and writes standard output, in every subcommand: a pipeline gives
// the bytes that the files would hold.
TEST(Subcommands, StandardInputAndOutputRoundTripByteForByte) {
    ScratchFolder folder;
    std::filesystem::copy_file(std::filesystem::path(TRIMENSA_SOURCE_DATA_DIR) / "HOUSE.FIG",
                               folder.path() / "HOUSE.FIG");
    folder.write("cube.obj", cubeObj);
    // Each pair makes the same result twice, once through pipes and once through named files. The
    // first pair goes from a figure to a model and back and must give HOUSE.FIG itself, so it
    // needs --keep-units: the default size would scale the house.
    const struct {
        std::string pipeline;  // writes piped.out
        std::string files;     // writes the same as file.out
    } cases[] = {
        // import's line on standard error, apart from the figure.
        {"trimensa export - - < HOUSE.FIG | { trimensa import - - --keep-units 2> said.txt "
         "> piped.out; }",
         "cp HOUSE.FIG file.out"},
        {"{ trimensa import - - < cube.obj 2> said.txt > piped.out; }",
         "trimensa import cube.obj CUBE.FIG && mv CUBE.FIG file.out"},
        {"trimensa export - - < HOUSE.FIG > piped.out",
         "trimensa export HOUSE.FIG h.obj && mv h.obj file.out"},
        {"cat HOUSE.FIG | trimensa render - - --rotate Y:30 > piped.out",
         "trimensa render HOUSE.FIG h.png --rotate Y:30 && mv h.png file.out"},
        {"trimensa render - -o - --format svg < HOUSE.FIG > piped.out",
         "trimensa render HOUSE.FIG -o h.svg && mv h.svg file.out"},
        {"trimensa render - - --format gif --turntable 3 < HOUSE.FIG > piped.out",
         "trimensa render HOUSE.FIG h.gif --turntable 3 && mv h.gif file.out"},
        {"cat cube.obj | trimensa render - - > piped.out",
         "trimensa render cube.obj c.png && mv c.png file.out"},
    };
    for (const auto& c : cases) {
        const Outcome piped = RunShell(c.pipeline, folder.path());
        ASSERT_EQ(piped.status, 0) << c.pipeline << ": " << piped.output;
        // Standard output goes to piped.out and import's line to said.txt, so whatever is still
        // seen here is a message that nobody asked for.
        EXPECT_EQ(piped.output, "") << c.pipeline;
        const Outcome files = RunShell(c.files, folder.path());
        ASSERT_EQ(files.status, 0) << c.files << ": " << files.output;
        // Two empty files would be equal too, so the comparison below proves something only if
        // there are bytes to compare.
        EXPECT_FALSE(folder.read("file.out").empty());
        EXPECT_EQ(folder.read("piped.out"), folder.read("file.out")) << c.pipeline;
    }
    // The first two pipelines both write this file and the later ones leave it alone, so it holds
    // the line about the cube. Standard input has no name to show and is called what it is.
    EXPECT_EQ(folder.read("said.txt"),
              "trimensa: import: standard input: y up (OBJ), 8 points, 12 lines\n");
    // What standard output cannot take is the subcommand's failure.
    const Outcome full = RunShell("{ trimensa render HOUSE.FIG - > /dev/full; }", folder.path());
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.output,
              "trimensa: render: cannot write standard output: No space left on device\n");
    // Contents that are no figure are refused in the same way as from a file, with standard input
    // named in place of the file.
    const Outcome notFigure = RunShell("echo hello | trimensa export - -", folder.path());
    EXPECT_EQ(notFigure.status, 1);
    EXPECT_NE(notFigure.output.find("export: standard input is not a figure file"),
              std::string::npos)
        << notFigure.output;
}

TEST(Subcommands, HelpListsEverySubcommandAndOption) {
    ScratchFolder folder;
    // All three ways of asking must show the complete help, so asking one subcommand also lists
    // the options of the others. The status is 0, because asking for help is no mistake.
    for (const char* asked : {"--help", "render --help", "import -h"}) {
        const Outcome help = RunBinary(asked, folder.path());
        EXPECT_EQ(help.status, 0) << asked;
        // The words include the placeholders, so '--size N' of import and '--size N|WxH' of render
        // are looked for separately, although finding the longer one satisfies the shorter as
        // well.
        for (const char* word : {"import MODEL FIGURE.FIG",
                                 "--size N",
                                 "--keep-units",
                                 "--z-up",
                                 "--up x|y|z|auto",
                                 "--force",
                                 "--flat-angle DEGREES",
                                 "--no-simplify",
                                 "--model-size N",
                                 "export FIGURE.FIG MODEL.obj",
                                 "render FIGURE.FIG PICTURE",
                                 "--turntable N",
                                 "--axis x|y|z",
                                 "--fps F",
                                 "--size N|WxH",
                                 "--no-legends",
                                 "--format png|svg|gif",
                                 "--units mm|in",
                                 "--page a4|a3|letter|WxH",
                                 "--margin M",
                                 "--hidden-lines",
                                 "--rotate X|Y|Z:DEGREES",
                                 "--scale S",
                                 "--background N",
                                 "--zoom K",
                                 "--script",
                                 "--drive"}) {
            EXPECT_NE(help.output.find(word), std::string::npos) << asked << ": " << word;
        }
    }
}

}  // namespace
}  // namespace trimensa::testing
