// render --anaglyph through the real binary: each eye's picture in its own channels, the picture
// plane seen alike by both eyes, and the two pens of a plot.
#include <gtest/gtest.h>
#include <png.h>

#include "files/FigureFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/support/Figures.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

struct Picture {
    int width = 0, height = 0;
    // Three bytes a pixel, row after row without padding, so pixel i starts at 3 * i.
    std::vector<png_byte> rgb;
};

// Decodes with libpng's simplified interface, in two steps: the first reads the header, the second
// converts the pixels. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value; a failed decode therefore marks the test as failed but still returns a picture.
Picture DecodePng(const std::string& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0);
    // Must be set between the two steps: PNG_IMAGE_SIZE works out the buffer from this format, and
    // the finish converts to it whatever the file holds.
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed tightly, as the buffer was sized.
    EXPECT_NE(png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr), 0);
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

// One channel of a picture, 0 red, 1 green, 2 blue.
std::vector<png_byte> Channel(const Picture& picture, int channel) {
    std::vector<png_byte> values;
    // Starting at the channel and stepping by three, pixels (10, 20, 30) and (40, 50, 60) give 20
    // and 50 for channel 1.
    for (std::size_t i = static_cast<std::size_t>(channel); i < picture.rgb.size(); i += 3)
        values.push_back(picture.rgb[i]);
    return values;
}

// A cube whose back lies far behind the picture plane and whose front is in it.
Figure DeepCube() {
    // Edges name their points from 1. The first four points are the front at depth 0, the last
    // four the back at 40; the edges are four for the front, four for the back and four joining
    // them, twelve in all.
    return MakeFigure({{-20, -20, 0},
                       {20, -20, 0},
                       {20, 20, 0},
                       {-20, 20, 0},
                       {-20, -20, 40},
                       {20, -20, 40},
                       {20, 20, 40},
                       {-20, 20, 40}},
                      {{1, 2},
                       {2, 3},
                       {3, 4},
                       {4, 1},
                       {5, 6},
                       {6, 7},
                       {7, 8},
                       {8, 5},
                       {1, 5},
                       {2, 6},
                       {3, 7},
                       {4, 8}});
}

// Renders the same cube three times for each set of options, once in depth and once for each eye,
// and compares channel by channel. The single-eye pictures are the reference, so no expected
// pixels need to be stored.
TEST(Anaglyph, RedIsTheLeftEyesPictureAndGreenAndBlueTheRightEyes) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", FigureFileBytes(DeepCube()));
    for (const std::string options :
         {"--rotate y:20 --scale 2", "--eye-separation 20 --zoom 2 --no-legends",
          "--rotate x:30 --size 200x200"}) {
        for (const char* picture : {"ana.png", "left.png", "right.png"}) {
            // The file name picks the view; the other options are the same for all three runs, so
            // only the eye can make the pictures differ.
            const std::string which = std::string(picture) == "ana.png"    ? "--anaglyph"
                                      : std::string(picture) == "left.png" ? "--eye left"
                                                                           : "--eye right";
            const Outcome run =
                RunBinary("render CUBE.FIG " + std::string(picture) + " " + which + " " + options,
                          folder.path());
            ASSERT_EQ(run.status, 0) << options << ": " << run.output;
        }
        const Picture both = DecodePng(folder.read("ana.png"));
        const Picture left = DecodePng(folder.read("left.png"));
        const Picture right = DecodePng(folder.read("right.png"));
        // Stops here on a difference in size, since comparing channels of unequal length would say
        // nothing about the eyes.
        ASSERT_EQ(both.rgb.size(), left.rgb.size()) << options;
        EXPECT_EQ(Channel(both, 0), Channel(left, 0)) << options;
        EXPECT_EQ(Channel(both, 1), Channel(right, 1)) << options;
        EXPECT_EQ(Channel(both, 2), Channel(right, 2)) << options;
        // The back of the cube lies behind the plane: the two eyes see it apart.
        EXPECT_NE(Channel(left, 0), Channel(right, 0)) << options;
    }
}

// What lies in the picture plane is drawn where the view draws it, by both eyes alike.
TEST(Anaglyph, ThePicturePlaneIsSeenAlikeByBothEyes) {
    ScratchFolder folder;
    // A square with one diagonal, all at depth 0, so neither eye should see any of it shifted.
    folder.write("FLAT.FIG", FigureFileBytes(MakeFigure(
                                 {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}},
                                 {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}})));
    ASSERT_EQ(RunBinary("render FLAT.FIG ana.png --anaglyph", folder.path()).status, 0);
    ASSERT_EQ(RunBinary("render FLAT.FIG view.png", folder.path()).status, 0);
    const Picture both = DecodePng(folder.read("ana.png"));
    const Picture view = DecodePng(folder.read("view.png"));
    const std::vector<png_byte> red = Channel(both, 0);
    // Red is the left eye's picture and green the right eye's, so equal channels mean that no line
    // is shifted between the eyes.
    EXPECT_EQ(red, Channel(both, 1));
    // Lit wherever the view draws (its background black).
    for (std::size_t i = 0; i < red.size(); ++i) {
        // The bytes add up as ints, so any colour but pure black counts as drawn, however dark.
        const bool drawn = view.rgb[3 * i] + view.rgb[3 * i + 1] + view.rgb[3 * i + 2] > 0;
        // The view may draw in any colour, but the picture in depth must have full red just there
        // and nowhere else. ASSERT ends the test at the first wrong pixel instead of reporting
        // thousands.
        ASSERT_EQ(red[i] == 255, drawn) << "pixel " << i;
    }
}

// A turntable in depth starts with the still picture in depth; its other frames are turned.
TEST(Anaglyph, ATurntablesFirstFrameIsTheStillPicture) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", FigureFileBytes(DeepCube()));
    ASSERT_EQ(
        RunBinary("render CUBE.FIG spin.png --anaglyph --turntable 6 --rotate x:20", folder.path())
            .status,
        0);
    ASSERT_EQ(RunBinary("render CUBE.FIG still.png --anaglyph --rotate x:20", folder.path()).status,
              0);
    // Without the rotation of the other two runs: the GIF is checked by its signature alone, not
    // against the still picture.
    ASSERT_EQ(RunBinary("render CUBE.FIG spin.gif --anaglyph --turntable 6", folder.path()).status,
              0);
    const std::string spin = folder.read("spin.png");
    // acTL is the chunk that announces an animation in a PNG. Without this check, a renderer that
    // ignored --turntable and wrote one still picture would pass the comparison below.
    EXPECT_NE(spin.find("acTL"), std::string::npos) << "not an animated PNG";
    // libpng's simplified reader knows nothing of the animation and decodes the PNG's main image,
    // which is what a viewer without animation shows; it must match the still picture byte for
    // byte.
    EXPECT_EQ(DecodePng(spin).rgb, DecodePng(folder.read("still.png")).rgb);
    EXPECT_TRUE(folder.read("spin.gif").starts_with("GIF89a"));
}

TEST(Anaglyph, APlotHasAPenForEachEye) {
    ScratchFolder folder;
    folder.write("CUBE.FIG", FigureFileBytes(DeepCube()));
    const Outcome run = RunBinary("render CUBE.FIG ana.svg --anaglyph", folder.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // The cube's twelve edges, drawn once for each eye.
    EXPECT_NE(run.output.find("24 segments"), std::string::npos) << run.output;
    const std::string svg = folder.read("ana.svg");
    // The colours are the reverse of the PNG's channels, where the left eye has red. Through a red
    // filter, a cyan line on white paper looks dark and a red one fades into the paper, so the
    // left eye's pen must be cyan.
    const std::size_t left = svg.find("inkscape:label=\"left eye cyan\"");
    const std::size_t right = svg.find("inkscape:label=\"right eye red\"");
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(right, std::string::npos);
    // Sought from the eye's own label onwards, so that a stroke of this colour earlier in the
    // drawing does not count.
    EXPECT_NE(svg.find("stroke=\"#00FFFF\"", left), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#FF0000\"", right), std::string::npos);

    // Each row pairs a command line with a part of the message it must give. The figure file is in
    // the folder, so it is the options that are refused, not a missing input.
    const struct {
        std::string arguments;
        std::string line;
    } refused[] = {
        {"CUBE.FIG a.png --anaglyph --eye left", "--anaglyph is both eyes, --eye one"},
        {"CUBE.FIG a.png --eye-separation 3", "--eye-separation is for --anaglyph or --eye"},
        {"CUBE.FIG a.gif --eye left", "--eye is for one PNG picture"},
        {"CUBE.FIG a.svg --anaglyph --turntable 4", "a plot-ready drawing is one picture"},
        {"CUBE.FIG a.png --anaglyph --eye-separation 0", "--eye-separation takes a length"},
    };
    for (const auto& c : refused) {
        const Outcome mistake = RunBinary("render " + c.arguments, folder.path());
        // Exit status 2 is expected for every one of these mistakes, where the successful runs
        // above end with 0.
        EXPECT_EQ(mistake.status, 2) << c.arguments;
        EXPECT_NE(mistake.output.find(c.line), std::string::npos) << mistake.output;
    }
}

}  // namespace
}  // namespace trimensa::testing
