// A turntable's frames are the view after one more turn each: every frame of the GIF, the
// animated PNG and the SVG, decoded here, against the view of the same figure after the same
// turns.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <regex>
#include <set>

#include "files/FigureFile.h"
#include "pictures/gif/GifAnimation.h"
#include "tests/app/BinaryRun.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/Figures.h"
#include "tests/support/ScratchFolder.h"
#include "viewer/Render.h"

namespace trimensa::testing {
namespace {

// A roof on a box: lopsided, so that every turn changes the picture.
Figure House() {
    // Edges name points by their place in the list, counted from 1. Points 1 to 8 are the box, 9
    // is the roof's tip, joined to the four upper corners, and 10 sticks out from corner 6 alone.
    // Without that spur the figure would look the same after a quarter turn about y, and a frame
    // that turned wrongly by 90 degrees would pass.
    return MakeFigure({{-10, -10, -10},
                       {10, -10, -10},
                       {10, 10, -10},
                       {-10, 10, -10},
                       {-10, -10, 10},
                       {10, -10, 10},
                       {10, 10, 10},
                       {-10, 10, 10},
                       {0, 25, 0},
                       {20, 0, 30}},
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
                       {4, 8},
                       {3, 9},
                       {4, 9},
                       {7, 9},
                       {8, 9},
                       {6, 10}});
}

// The view's picture after `turns` turns of 360/frames degrees about the axis, with the
// settings' own turns, scale and background before them.
ScreenImage ViewAfter(RenderSettings settings, Axis axis, int frames, int turns, int zoom = 1) {
    // The turns are added one by one behind the settings' own, so 2 turns of a 6-frame turntable
    // are two entries of 60 degrees, not one of 120. The settings come by value, so the entries
    // added here do not pile up in the caller's table of cases.
    for (int k = 0; k < turns; ++k)
        settings.turns.push_back({axis, 360.0F / static_cast<float>(frames)});
    // A fresh console and program for each view: nothing drawn for one frame can show up in the
    // next. The picture is read back from the console, so RenderView has to run before
    // ZoomedPicture.
    Console console;
    Program program(console);
    program.figure = House();
    RenderView(program, settings);
    return ZoomedPicture(console, zoom);
}

// What both decoders return: the whole picture on show, not just the rectangle the file stores.
// The GIF decoder leaves the fraction at 0 and the PNG decoder leaves the centiseconds at 0, so a
// test reads just the delay that belongs to its format.
struct Frame {
    ScreenImage picture;
    int centiseconds = 0;                          // GIF: its delay
    int delayNumerator = 0, delayDenominator = 0;  // APNG: its delay
};

// Every frame of a GIF as the picture a viewer shows then: each frame's rectangle over what the
// frame before left.
std::vector<Frame> GifFrames(const std::string& bytes, bool& loops) {
    // The reading position in the bytes, handed to giflib as its user data. It lives on this
    // function's stack, so the file has to be closed before the function returns.
    struct Source {
        const std::string* bytes;
        std::size_t at;
    } source{&bytes, 0};
    auto read = [](GifFileType* gif, GifByteType* into, int length) {
        auto* s = static_cast<Source*>(gif->UserData);
        // Never more than is left: near the end the callback gives a short count, and at the end
        // 0, rather than copying from beyond the string.
        const int n = static_cast<int>(std::min<std::size_t>(length, s->bytes->size() - s->at));
        std::memcpy(into, s->bytes->data() + s->at, static_cast<std::size_t>(n));
        s->at += static_cast<std::size_t>(n);
        return n;
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    EXPECT_NE(gif, nullptr);
    // ASSERT cannot be used in a function that returns a value, and EXPECT goes on after a
    // failure, so the null handle has to be turned away by hand. `loops` is not set on this path.
    if (!gif)
        return {};
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    std::vector<Frame> frames;
    // One canvas is kept through all frames. A frame that stores only a changed rectangle needs
    // the pixels the earlier frames left around it.
    ScreenImage canvas;
    canvas.width = gif->SWidth;
    canvas.height = gif->SHeight;
    canvas.pixels.resize(static_cast<std::size_t>(canvas.width) * canvas.height);
    loops = false;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The loop count stands in the block after the one that holds the application's name, so
        // the search stops one block short of the end to keep e + 1 in range.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock& count = image.ExtensionBlocks[e + 1];
                // Bytes 1 and 2 are the repeat count, low byte first, and 0 means without end. A
                // file that repeats a set number of times therefore leaves `loops` false.
                loops = count.ByteCount == 3 && count.Bytes[1] == 0 && count.Bytes[2] == 0;
            }
        }
        // Zeroed first, so a frame that carries no control block counts as a delay of 0 and shows
        // up in the sum of the delays.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // Colours are looked up in the file's global map, so this decoder relies on the frames
        // sharing one palette.
        const ColorMapObject* colours = gif->SColorMap;
        const GifImageDesc& at = image.ImageDesc;
        for (int y = 0; y < at.Height; ++y) {
            for (int x = 0; x < at.Width; ++x) {
                // The raster is indexed by the frame's own width, the canvas by the full width. On
                // a canvas 320 wide, the first pixel of a frame at left 5, top 2 lands at 2 * 320
                // + 5 = 645.
                const GifColorType c = colours->Colors[image.RasterBits[y * at.Width + x]];
                canvas.pixels[static_cast<std::size_t>(at.Top + y) * canvas.width + at.Left + x] = {
                    c.Red, c.Green, c.Blue};
            }
        }
        // The canvas is copied as it stands now; later frames draw on the original and leave this
        // one as it was.
        frames.push_back({canvas, control.DelayTime, 0, 0});
    }
    // Closing frees the saved images, so it has to wait until the last frame has been copied out.
    DGifCloseFile(gif, &error);
    return frames;
}

// Reads four bytes from `at`, highest first: 00 00 01 40 gives 320. The cast to unsigned char
// matters, since a byte of 0x80 or more could otherwise be widened as a negative number and set
// the bits above it. The caller sees to it that four bytes are there.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Builds a PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data but not the length, hence the start at byte 4. An IEND with no
// data has length 0 and a checksum over its four letters.
std::string Chunk(const std::string& type, const std::string& data) {
    std::string chunk;
    for (int i = 0; i < 4; ++i)
        chunk += static_cast<char>(data.size() >> (24 - 8 * i));
    chunk += type + data;
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4),
                                         static_cast<uInt>(type.size() + data.size())));
    for (int i = 0; i < 4; ++i)
        chunk += static_cast<char>(crc >> (24 - 8 * i));
    return chunk;
}

// Decodes a whole PNG to RGB, whatever its own pixel format, so that palette pictures compare
// directly with the view's pixels.
ScreenImage DecodePng(const std::string& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0);
    // The format has to be set between the two libpng calls: the first fills in the file's own
    // format, and both the buffer's size and the second call go by the one set here. With three
    // bytes a pixel, the buffer holds 3 * width * height bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    ScreenImage picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    return picture;
}

// Every frame of an animated PNG, each frame's data made a PNG of its own and decoded by
// libpng, then put over what the frame before left (as its fcTL says: no disposal, source).
std::vector<Frame> ApngFrames(const std::string& bytes, int& plays, int& declaredFrames) {
    // The eight bytes that open a PNG, kept to head each PNG rebuilt below.
    const std::string signature = bytes.substr(0, 8);
    std::string ihdr, plte;
    // One frame as the file stores it: where it goes, how long it stays, and its compressed data
    // joined from as many chunks as it was split into.
    struct Part {
        std::uint32_t width, height, left, top;
        int numerator, denominator;
        std::string data;
    };
    std::vector<Part> parts;
    // Control and frame data chunks share one run of numbers from 0, while IDAT carries none: fcTL
    // 0, IDAT, fcTL 1, fdAT 2, and so on. One counter for both catches a chunk lost, repeated or
    // out of order.
    std::uint32_t expectedSequence = 0;
    // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum. Fewer
    // than 12 left cannot hold another, and the step at the end of the loop goes by the same sum.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        const std::string data = bytes.substr(at + 8, length);
        if (type == "IHDR")
            ihdr = data;
        else if (type == "PLTE")
            plte = data;
        else if (type == "acTL") {
            declaredFrames = static_cast<int>(BigEndian(data, 0));
            plays = static_cast<int>(BigEndian(data, 4));
        } else if (type == "fcTL") {
            EXPECT_EQ(BigEndian(data, 0), expectedSequence++);
            EXPECT_EQ(data[24], 0) << "no disposal";
            EXPECT_EQ(data[25], 0) << "the frame's pixels replace those it covers";
            // After the sequence number come width, height, left and top, four bytes each, then
            // the delay as two numbers of two bytes: 00 01 00 0C is 1/12 of a second.
            parts.push_back(
                {BigEndian(data, 4), BigEndian(data, 8), BigEndian(data, 12), BigEndian(data, 16),
                 static_cast<unsigned char>(data[20]) << 8 | static_cast<unsigned char>(data[21]),
                 static_cast<unsigned char>(data[22]) << 8 | static_cast<unsigned char>(data[23]),
                 ""});
        } else if (type == "IDAT") {
            // The data joins the latest control chunk's frame, so an fcTL must come before the
            // IDAT. The file's ordinary picture is thus the first frame of the animation.
            parts.back().data += data;
        } else if (type == "fdAT") {
            EXPECT_EQ(BigEndian(data, 0), expectedSequence++);
            // Without its four bytes of sequence number, an fdAT's data is the same kind of stream
            // as an IDAT's, so both can be joined and decoded alike.
            parts.back().data += data.substr(4);
        }
        at += 12 + length;
    }
    std::vector<Frame> frames;
    ScreenImage canvas;
    canvas.width = static_cast<int>(BigEndian(ihdr, 0));
    canvas.height = static_cast<int>(BigEndian(ihdr, 4));
    canvas.pixels.resize(static_cast<std::size_t>(canvas.width) * canvas.height);
    for (const Part& part : parts) {
        // The bit depth, colour type and the rest are common to the whole file; only the size
        // differs from frame to frame. The checksum is worked out anew by Chunk, since the size is
        // part of what it covers.
        const std::string header = ihdr.substr(8);  // all but the width and height
        std::string size;
        for (const std::uint32_t v : {part.width, part.height})
            for (int i = 0; i < 4; ++i)
                size += static_cast<char>(v >> (24 - 8 * i));
        // The palette belongs to the file, not the frame, so it is put into each rebuilt PNG,
        // before the data as the format demands.
        const std::string png = signature + Chunk("IHDR", size + header) + Chunk("PLTE", plte) +
                                Chunk("IDAT", part.data) + Chunk("IEND", "");
        const ScreenImage piece = DecodePng(png);
        for (int y = 0; y < piece.height; ++y) {
            for (int x = 0; x < piece.width; ++x)
                canvas.pixels[(part.top + y) * canvas.width + part.left + x] =
                    piece.pixels[static_cast<std::size_t>(y) * piece.width + x];
        }
        frames.push_back({canvas, 0, part.numerator, part.denominator});
    }
    return frames;
}

// A command line and, beside it, what it should mean, spelled out for drawing the same views in
// this process. The two halves have to be changed together. Where the options name no axis or
// pace, the case expects the y axis and 12 frames a second.
struct TurntableCase {
    const char* options;
    RenderSettings settings;
    Axis axis;
    int frames;
    int fps;
    int zoom = 1;
};

// A turntable leaves out the view's key legends unless --legends keeps them.
const TurntableCase cases[] = {
    {"--turntable 6", {{}, {}, {}, false}, Axis::y, 6, 12},
    {"--turntable 5 --axis x --fps 25 --rotate Y:20 --scale 2.5 --legends",
     {{{Axis::y, 20}}, 2.5F, {}},
     Axis::x,
     5,
     25},
    {"--turntable 4 --axis z --fps 3 --background 1 --legends", {{}, {}, 1}, Axis::z, 4, 3},
    {"--turntable 3 --zoom 2 --no-legends", {{}, {}, {}, false}, Axis::y, 3, 12, 2},
};

// The binary writes the file from a command line, and the expected views are drawn in this process
// through ViewAfter, so options, turning and encoding are tested in one go, pixel by pixel.
TEST(Turntable, EachGifFrameIsTheViewAfterOneMoreTurn) {
    ScratchFolder folder;
    folder.write("HOUSE.FIG", FigureFileBytes(House()));
    for (const TurntableCase& c : cases) {
        const Outcome run =
            RunBinary(std::string("render HOUSE.FIG spin.gif ") + c.options, folder.path());
        ASSERT_EQ(run.status, 0) << run.output;
        bool loops = false;
        const std::vector<Frame> frames = GifFrames(folder.read("spin.gif"), loops);
        // A wrong count has to stop the test here, since the loop below indexes the frames by the
        // expected count.
        ASSERT_EQ(static_cast<int>(frames.size()), c.frames) << c.options;
        EXPECT_TRUE(loops) << c.options;
        int centiseconds = 0;
        for (int k = 0; k < c.frames; ++k) {
            // Frame k stands after k turns: frame 0 is the view unturned, and the last is one turn
            // short of the full circle, so the loop does not show the same view twice running.
            const ScreenImage view = ViewAfter(c.settings, c.axis, c.frames, k, c.zoom);
            EXPECT_TRUE(frames[k].picture.pixels == view.pixels) << c.options << " frame " << k;
            centiseconds += frames[k].centiseconds;
        }
        // The sum is the ideal length rounded to the nearest centisecond: 4 frames at 3 a second
        // give (400 + 1) / 3 = 133, and 6 at 12 give (600 + 6) / 12 = 50.
        EXPECT_EQ(centiseconds, (c.frames * 100 + c.fps / 2) / c.fps) << c.options;
        EXPECT_NE(frames[0].picture.pixels, frames[1].picture.pixels) << "the figure turns";
    }
}

TEST(Turntable, EachAnimatedPngFrameIsTheViewAfterOneMoreTurn) {
    ScratchFolder folder;
    folder.write("HOUSE.FIG", FigureFileBytes(House()));
    for (const TurntableCase& c : cases) {
        const Outcome run =
            RunBinary(std::string("render HOUSE.FIG -o spin.png ") + c.options, folder.path());
        ASSERT_EQ(run.status, 0) << run.output;
        // -1, because 0 is the answer hoped for: a file with no acTL chunk leaves the value alone
        // and fails the check instead of passing as endless.
        int plays = -1, declared = 0;
        const std::string bytes = folder.read("spin.png");
        const std::vector<Frame> frames = ApngFrames(bytes, plays, declared);
        ASSERT_EQ(static_cast<int>(frames.size()), c.frames) << c.options;
        EXPECT_EQ(declared, c.frames);
        EXPECT_EQ(plays, 0) << "for ever";
        for (int k = 0; k < c.frames; ++k) {
            const ScreenImage view = ViewAfter(c.settings, c.axis, c.frames, k, c.zoom);
            EXPECT_TRUE(frames[k].picture.pixels == view.pixels) << c.options << " frame " << k;
            // The delay is a fraction here, so each frame lasts exactly 1/fps of a second and
            // nothing is rounded, unlike the GIF's centiseconds.
            EXPECT_EQ(frames[k].delayNumerator, 1);
            EXPECT_EQ(frames[k].delayDenominator, c.fps);
        }
        // A viewer without animations shows the first frame: libpng reads it as the picture.
        EXPECT_TRUE(DecodePng(bytes).pixels ==
                    ViewAfter(c.settings, c.axis, c.frames, 0, c.zoom).pixels);
    }
}

TEST(Turntable, EachSvgFrameHoldsTheLinesOfTheViewAfterOneMoreTurn) {
    ScratchFolder folder;
    folder.write("HOUSE.FIG", FigureFileBytes(House()));
    const Outcome run = RunBinary("render HOUSE.FIG spin.svg --turntable 8", folder.path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string svg = folder.read("spin.svg");
    // Group 1 is the frame's number, 2 its animation and 3 its lines together. The animation is
    // optional in the pattern so that a frame without one is still found and then fails the check
    // on group 2, rather than dropping out of the count.
    const std::regex frame(
        "<g id=\"frame-(\\d+)\"[^>]*>\\n(<animate [^>]*/>\\n)?((<line [^>]*/>\\n)*)</g>");
    int k = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), frame), end; it != end; ++it, ++k) {
        EXPECT_EQ(std::stoi((*it)[1]), k + 1);
        Console console;
        Program program(console);
        program.figure = House();
        RenderSettings settings;
        // 45 degrees is 360 / 8, the step of the eight frames asked for above.
        for (int t = 0; t < k; ++t)
            settings.turns.push_back({Axis::y, 45});
        RenderView(program, settings);
        // The lines are compared as text, so order and number format count as well as the
        // coordinates.
        EXPECT_EQ((*it)[3].str(), SvgLines(program)) << "frame " << k;
        EXPECT_EQ((*it)[2].matched, true);
    }
    // With no match at all the loop's checks would not run once; the count is what makes a missing
    // frame fail.
    EXPECT_EQ(k, 8);
    EXPECT_NE(svg.find("dur=\"0.666667s\""), std::string::npos) << "8 frames at 12 a second";
}

// Left out, the legends leave the lines as the view draws them on a screen of its background.
TEST(Turntable, WithoutLegendsOnlyTheLegendsPixelsChange) {
    Console console;
    Program program(console);
    program.figure = House();
    RenderView(program, {});
    const ScreenImage shown = ZoomedPicture(console, 1);
    RenderSettings bare;
    bare.legends = false;
    Console bareConsole;
    Program bareProgram(bareConsole);
    bareProgram.figure = House();
    RenderView(bareProgram, bare);
    const GraphicsScreen& screen = bareConsole.graphicsScreen();
    const GraphicsScreen& withLegends = console.graphicsScreen();
    int legendPixels = 0;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < GraphicsScreen::width; ++x) {
            const int colour = withLegends.at(x, y);
            // A pixel may differ only if all three hold: it has the text's colour with the
            // legends, is background (0) without them, and lies in the bottom 16 rows. Any other
            // difference stops the test at its place.
            if (colour == GraphicsScreen::textColour && screen.at(x, y) == 0 && y >= 184) {
                ++legendPixels;
                continue;
            }
            ASSERT_EQ(screen.at(x, y), colour) << x << "," << y;
        }
    }
    // Shows that the legends really were drawn in the first view; otherwise two equal screens
    // would pass.
    EXPECT_GT(legendPixels, 300);
    EXPECT_EQ(SvgPicture(bareProgram, false).find("legends"), std::string::npos);
}

// A GIF's delays are whole centiseconds, which most paces do not divide evenly. At 3 a second the
// frames stay 33 or 34, and at 12 they stay 8 or 9, shared out so that three seconds of frames
// come to exactly 300 and the error does not build up.
TEST(Turntable, GifFramesTakeAsLongAsTheirCountAtTheirPace) {
    for (const int fps : {1, 3, 7, 12, 24, 50}) {
        int total = 0;
        for (int frame = 0; frame < fps * 3; ++frame) {
            const int stays = FrameCentiseconds(frame, fps);
            EXPECT_GE(stays, 100 / fps) << fps;
            EXPECT_LE(stays, 100 / fps + 1) << fps;
            total += stays;
        }
        EXPECT_EQ(total, 300) << fps;
    }
}

// A model is drawn at the largest of F2's steps at which it fits the screen: the picture of the
// figure import makes, at that scale, which half a step more would put off the screen.
TEST(Render, AModelIsShownAtTheLargestScaleAtWhichItFits) {
    ScratchFolder folder;
    folder.write("ring.stl", StlBinary(Torus(24, 12)));
    for (const std::string turn : {"--rotate X:30", "--rotate Y:50 --rotate X:-70 --no-legends"}) {
        const Outcome model = RunBinary("render ring.stl model.png " + turn, folder.path());
        ASSERT_EQ(model.status, 0) << model.output;
        ASSERT_EQ(RunShell("trimensa import ring.stl RING.FIG --force", folder.path()).status, 0);
        Console console;
        Program program(console);
        FileInput input(folder.read("RING.FIG"));
        ASSERT_EQ(ReadFigureBytes(input, program.figure), FigureFileVerdict::loaded);
        RenderSettings settings;
        // The turns go in the order the command line gives them, as turning about Y and then X is
        // not the same as X and then Y.
        for (const auto& [axis, degrees] :
             turn == "--rotate X:30"
                 ? std::vector<std::pair<Axis, float>>{{Axis::x, 30}}
                 : std::vector<std::pair<Axis, float>>{{Axis::y, 50}, {Axis::x, -70}})
            settings.turns.push_back({axis, degrees});
        RenderView(program, settings);
        // On the screen: columns 0 to 319, rows 0 to 199 about (160, 100), and above the legends'
        // two rows of text (from row 184) when they are shown.
        const int lowest = turn == "--rotate X:30" ? 183 : 199;
        // Rows count downwards while y goes up, hence the minus. The projected points are taken
        // before scaling: one at px 40 is in column 300 at scale 3.5 but in column 320 at 4, just
        // off the screen. Points count from 1.
        auto fits = [&](double scale) {
            for (int p = 1; p <= program.figure.pointCount; ++p) {
                const double column = 160 + scale * program.projected.px[p];
                const double row = 100 - scale * program.projected.py[p];
                if (column < 0 || column > 319 || row < 0 || row > lowest)
                    return false;
            }
            return true;
        };
        // Looks half a step ahead and moves only if that fits, so it ends on the last scale that
        // does. If 4.5 fits and 5 does not, it stays at 4.5.
        double scale = 1;
        while (scale < 20 && fits(scale + 0.5))
            scale += 0.5;
        EXPECT_GT(scale, 3) << "larger than the view's start";
        const Outcome figure =
            RunBinary("render RING.FIG figure.png --scale " + std::to_string(scale) + " " + turn,
                      folder.path());
        ASSERT_EQ(figure.status, 0) << figure.output;
        // The files are compared byte for byte, so the model's picture has to be the one the
        // figure gives at precisely this scale.
        EXPECT_EQ(folder.read("model.png"), folder.read("figure.png")) << turn << ": " << scale;
    }
}

// The lit pixels of a picture, as their places.
std::set<std::pair<int, int>> Lit(const ScreenImage& picture) {
    std::set<std::pair<int, int>> lit;
    // The top left pixel stands for the background, so a picture handed in must have pixels and
    // nothing drawn in that corner.
    const Rgb background = picture.pixels.front();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            if (p.r != background.r || p.g != background.g || p.b != background.b)
                lit.insert({x, y});
        }
    }
    return lit;
}

// With hidden lines, a PNG or a GIF turntable lights only pixels of the lines the view draws
// (within a pixel: the parts' ends are rounded anew), and far fewer: the far side is gone.
TEST(Turntable, HiddenLinesLeaveOutTheFarSideInPixelsToo) {
    ScratchFolder folder;
    folder.write("ring.stl", StlBinary(Torus(24, 12)));
    // Takes the two pictures of one view, with and without its hidden lines. The lower bound keeps
    // an empty or nearly empty picture from passing: of 1000 pixels drawn, 251 to 799 must be
    // kept.
    auto compare = [](const ScreenImage& hidden, const ScreenImage& all, const std::string& what) {
        const std::set<std::pair<int, int>> kept = Lit(hidden), drawn = Lit(all);
        int strays = 0;
        for (const auto& [x, y] : kept) {
            bool near = false;
            // Looks at the pixel and its eight neighbours in the full drawing and stops at the
            // first one lit.
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = drawn.count({x + dx, y + dy}) > 0;
            }
            strays += !near;
        }
        EXPECT_EQ(strays, 0) << what;
        EXPECT_LT(kept.size(), drawn.size() * 8 / 10) << what;
        EXPECT_GT(kept.size(), drawn.size() / 4) << what;
    };
    // Both pictures get the same turn and a fixed scale, so that hiding the lines is the only
    // difference between them.
    const std::string options = " --rotate X:-60 --scale 3 --no-legends";
    ASSERT_EQ(
        RunBinary("render ring.stl hidden.png --hidden-lines" + options, folder.path()).status, 0);
    ASSERT_EQ(RunBinary("render ring.stl all.png" + options, folder.path()).status, 0);
    compare(DecodePng(folder.read("hidden.png")), DecodePng(folder.read("all.png")), "PNG");

    const std::string turning = " --turntable 4 --axis x --scale 3";
    ASSERT_EQ(
        RunBinary("render ring.stl hidden.gif --hidden-lines" + turning, folder.path()).status, 0);
    ASSERT_EQ(RunBinary("render ring.stl all.gif" + turning, folder.path()).status, 0);
    bool loops = false;
    const std::vector<Frame> hidden = GifFrames(folder.read("hidden.gif"), loops);
    const std::vector<Frame> all = GifFrames(folder.read("all.gif"), loops);
    // Both counts are checked before the loop, which indexes the two lists side by side.
    ASSERT_EQ(hidden.size(), 4U);
    ASSERT_EQ(all.size(), 4U);
    for (std::size_t k = 0; k < 4; ++k)
        compare(hidden[k].picture, all[k].picture, "GIF frame " + std::to_string(k));

    // An SVG turntable's frames hold the parts in sight, far fewer lines than every line.
    ASSERT_EQ(
        RunBinary("render ring.stl hidden.svg --hidden-lines" + turning, folder.path()).status, 0);
    ASSERT_EQ(RunBinary("render ring.stl all.svg" + turning, folder.path()).status, 0);
    // Counts the line elements by their opening; the search goes on one character after each find,
    // so none is counted twice.
    auto lines = [](const std::string& svg) {
        std::size_t count = 0;
        for (std::size_t at = svg.find("<line"); at != std::string::npos;
             at = svg.find("<line", at + 1))
            ++count;
        return count;
    };
    const std::size_t kept = lines(folder.read("hidden.svg")),
                      every = lines(folder.read("all.svg"));
    EXPECT_LT(kept, every * 8 / 10);
    EXPECT_GT(kept, every / 4);
}

// Orthographic, a cube seen face on is one square: its back face lies behind its front one, edge
// on edge, where in perspective it is a smaller square inside.
TEST(Render, AnOrthographicPictureDrawsACubeFaceOnAsOneSquare) {
    ScratchFolder folder;
    std::filesystem::copy_file(std::filesystem::path(TRIMENSA_SOURCE_DATA_DIR) / "CUBE.FIG",
                               folder.path() / "CUBE.FIG");
    // The same cube is drawn both ways, so the perspective picture proves that the check below can
    // tell one square from two.
    for (const bool orthographic : {true, false}) {
        const Outcome run = RunBinary(std::string("render CUBE.FIG cube.png --no-legends") +
                                          (orthographic ? " --projection orthographic" : ""),
                                      folder.path());
        ASSERT_EQ(run.status, 0) << run.output;
        const std::set<std::pair<int, int>> lit = Lit(DecodePng(folder.read("cube.png")));
        // With nothing lit there would be no pixel inside either, and the orthographic case would
        // pass on an empty picture.
        ASSERT_FALSE(lit.empty());
        // The bounds start beyond any picture's edge on the wrong side, so that the first pixel
        // sets all four.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        for (const auto& [x, y] : lit) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        int inside = 0;
        // Strictly inside: pixels in the outermost rows and columns are the outline itself and do
        // not count.
        for (const auto& [x, y] : lit)
            inside += x > left && x < right && y > top && y < bottom;
        // Tests both directions at once: no pixel inside when orthographic, at least one when not.
        EXPECT_EQ(inside == 0, orthographic) << inside << " pixels inside the outline";
        EXPECT_NEAR(right - left, bottom - top, 1) << "a square";
    }
}

}  // namespace
}  // namespace trimensa::testing
