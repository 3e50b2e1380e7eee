// The picture as the terminal's own pixels: where it stands, what each pixel shows, and what is
// sent of it, read back as the terminal reads it.
#include "frontends/term/PixelPicture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/GraphicsScreen.h"
#include "console/ScreenImage.h"
#include "console/TextScreen.h"
#include "frontends/term/KittyWriter.h"
#include "frontends/term/SixelWriter.h"

namespace trimensa {
namespace {

// The expected sizes follow from the pixels a terminal offers. For 80 by 23 cells of 6 by 13, the
// height is 299, four thirds of that is about 398.7, and divided by 6 this rounds to 66 columns.
// The 14 columns left over are halved, which puts the picture at column 7.
TEST(PixelLayout, TheLargestFourByThreeInWholeCellsOrTheWholeTerminal) {
    struct Case {
        int columns, lines;
        CellPixels cell;
        PictureShape shape;
        // An empty limit leaves the terminal as the bound. With 1000 by 1000 the width stops at
        // 1000 pixels, or 100 columns; the height of 750 pixels is 37.5 rows and becomes 38.
        PixelLimit limit;
        PictureSize cells;
        // Offsets in whole cells, counted from 0. An odd remainder is rounded down: 170 - 147
        // leaves 23 columns, so left is 11.
        int top, left;
    };
    const PictureShape fourByThree = PictureShape::fourByThree;
    for (const Case c : {
             Case{80, 23, {6, 13}, fourByThree, {}, {66, 23}, 0, 7},  // xterm's font
             Case{80, 24, {9, 18}, fourByThree, {}, {64, 24}, 0, 8},  // kitty's
             Case{170, 55, {10, 20}, fourByThree, {}, {147, 55}, 0, 11},
             Case{80, 60, {10, 20}, fourByThree, {}, {80, 30}, 15, 0},  // narrow: rows left over
             Case{170, 55, {10, 20}, fourByThree, {1000, 1000}, {100, 38}, 8, 35},
             Case{170, 55, {10, 20}, PictureShape::stretched, {}, {170, 55}, 0, 0},
         }) {
        const PixelLayout layout = LayOutPixelPicture(c.columns, c.lines, c.cell, c.shape, c.limit);
        const std::string name = std::to_string(c.columns) + "x" + std::to_string(c.lines);
        EXPECT_EQ(layout.cells, c.cells)
            << name << ": " << layout.cells.columns << "x" << layout.cells.rows;
        EXPECT_EQ(layout.top, c.top) << name;
        EXPECT_EQ(layout.left, c.left) << name;
        // The picture's pixel size is its whole cells multiplied out, so it can miss exact 4:3 by
        // part of a cell: 66 columns of 6 give 396 pixels, not 398.7.
        EXPECT_EQ(layout.width, c.cells.columns * c.cell.width) << name;
        EXPECT_EQ(layout.height, c.cells.rows * c.cell.height) << name;
    }
}

// What a terminal draws of sixels: the cursor's place, then each picture's set pixels.
struct SixelScreen {
    explicit SixelScreen(CellPixels size) : cell(size) {}

    CellPixels cell;
    // A pixel that no sixel set has no entry at all, which is how the tests tell a hole from a
    // pixel drawn in colour 0.
    std::map<std::pair<int, int>, int> pixels;  // (x, y) on the screen: the colour register
    std::map<int, Rgb> registers;
    int pictures = 0;

    // Walks the bytes once, keeping the cursor's cell between sequences, because a picture is
    // drawn wherever the last cursor move left it. Bytes that begin neither a cursor move nor a
    // picture are skipped one at a time.
    void read(std::string_view bytes) {
        int row = 1;
        int column = 1;
        for (std::size_t at = 0; at < bytes.size();) {
            // Takes any such sequence to be a cursor move ending in H. For "3;8", stoi stops at
            // the semicolon and gives row 3, and the text after the semicolon gives column 8.
            if (bytes.substr(at, 2) == "\x1b[") {
                const std::size_t end = bytes.find('H', at);
                const std::string place(bytes.substr(at + 2, end - at - 2));
                row = std::stoi(place);
                column = std::stoi(place.substr(place.find(';') + 1));
                at = end + 1;
            } else if (bytes.substr(at, 2) == "\x1bP") {
                // The parameters run up to the q and the picture's body from there to the
                // terminator. Cursor places count from 1, hence the - 1 before multiplying by the
                // cell's size: row 3, column 8 with cells of 6 by 13 starts at pixel (42, 26).
                const std::size_t q = bytes.find('q', at);
                EXPECT_EQ(bytes.substr(at, q - at), "\x1bP0;1;0");  // unset pixels stay clear
                const std::size_t end = bytes.find("\x1b\\", q);
                draw(bytes.substr(q + 1, end - q - 1), (column - 1) * cell.width,
                     (row - 1) * cell.height);
                at = end + 2;
                ++pictures;
            } else {
                ++at;
            }
        }
    }

    // Decodes one picture's body with its top left corner at (left, top). x and y are relative to
    // that corner, and y is the top of the current band of six pixel rows.
    void draw(std::string_view body, int left, int top) {
        int x = 0;
        int y = 0;
        int colour = 0;
        // Moves the caller's position past the digits it reads, and gives 0 when there are none.
        auto number = [&](std::size_t& at) {
            int value = 0;
            while (at < body.size() && body[at] >= '0' && body[at] <= '9')
                value = value * 10 + (body[at++] - '0');
            return value;
        };
        for (std::size_t at = 0; at < body.size();) {
            const char c = body[at];
            if (c == '"') {  // raster attributes
                ++at;
                // The raster attributes are stepped over unchecked; the size of what was drawn
                // shows in the pixels themselves.
                while (at < body.size() && (body[at] == ';' || std::isdigit(body[at])))
                    ++at;
            } else if (c == '#') {
                ++at;
                // A register number alone selects the colour for the sixels that follow; with four
                // more numbers it also defines that colour.
                colour = number(at);
                if (at < body.size() && body[at] == ';') {
                    int parts[4];
                    for (int& part : parts) {
                        // Steps over the semicolon in front of each number, the first of which is
                        // where at already stands.
                        ++at;
                        part = number(at);
                    }
                    EXPECT_EQ(parts[0], 2);  // RGB in percent
                    registers[colour] = {static_cast<std::uint8_t>(parts[1] * 255 / 100),
                                         static_cast<std::uint8_t>(parts[2] * 255 / 100),
                                         static_cast<std::uint8_t>(parts[3] * 255 / 100)};
                }
            } else if (c == '$') {
                // Back to the left edge of the same band, so that another colour can be laid into
                // it. A pixel set twice keeps the later colour.
                x = 0;
                ++at;
            } else if (c == '-') {
                x = 0;
                y += 6;
                ++at;
            } else {
                int repeat = 1;
                if (c == '!') {
                    ++at;
                    repeat = number(at);
                }
                // A data character carries six pixels above the offset '?', the lowest bit at the
                // top: '@' is 1 and sets the top pixel alone, '~' is 63 and sets all six.
                const int bits = body[at++] - '?';
                // x advances even when no bit is set, so a run of '?' moves past pixels and leaves
                // them clear.
                for (int i = 0; i < repeat; ++i, ++x) {
                    for (int bit = 0; bit < 6; ++bit) {
                        if (bits >> bit & 1)
                            pixels[{left + x, top + y + bit}] = colour;
                    }
                }
            }
        }
    }
};

class PixelPictureTest : public ::testing::Test {
  protected:
    // The text writes its glyphs into the same screen the lines are drawn on, which is why draw()
    // has to take them out again.
    PixelPictureTest() { text.reset(40, &screen); }

    void print(int row, int column, std::string_view characters) {
        text.locate(row, column);
        for (char c : characters)
            text.put(static_cast<std::uint8_t>(c));
    }
    // The order matters: the glyphs come out of the pixels first, then the text is placed on the
    // layout's cells, and the picture is drawn from both. A test that wants another layout must
    // set it before this call.
    void draw() {
        TakeOutGlyphs(screen, text, pixels);
        pictureText.place(text, layout.cells);
        picture.draw(pixels, pictureText, layout, cell);
    }
    // The screen pixel (its text's glyphs taken out) that terminal pixel (x, y) of the picture
    // shows: as the window shows it.
    int expected(int x, int y) const {
        // Integer division keeps this inside the screen: at a size of 396 by 299, the last pixel
        // (395, 298) gives column 319 and row 199.
        return pixels[(y * 200 / layout.height) * 320 + x * 320 / layout.width];
    }
    // The first terminal pixel that shows screen pixel at of size.
    static int FirstShowing(int at, int out, int size) { return (at * out + size - 1) / size; }

    GraphicsScreen screen;
    TextScreen text;
    ScreenPixels pixels{};
    PictureText pictureText;
    CellPixels cell{6, 13};
    // Must stay declared after cell, since members are initialised in that order. It comes to 66
    // by 23 cells, or 396 by 299 pixels.
    PixelLayout layout = LayOutPixelPicture(80, 23, cell, PictureShape::fourByThree);
    PixelPicture picture;
};

TEST_F(PixelPictureTest, EachPixelShowsTheScreenPixelUnderItAndTextLeavesHoles) {
    // Two diagonals in different colours cross the whole screen, so a shift or a wrong scale in
    // either direction shows up as a mismatch.
    screen.line(0, 0, 319, 199, 1);
    screen.line(0, 199, 319, 0, 2);
    print(25, 1, "F4-COLOR");
    draw();
    const TextRun& legend = pictureText.run(25);
    // Stops here if the text was not placed: with a length of 0 the loop below would expect no
    // hole for the legend.
    ASSERT_EQ(legend.length, 8);
    // The cursor's cell too, while it is shown: a terminal may draw its cursor under a picture.
    const PictureText::Position cursor{3, 40};
    pictureText.keepClear(cursor);
    // Calls the picture directly instead of the fixture's draw(), which would place the text anew
    // after the cursor's cell was marked.
    picture.draw(pixels, pictureText, layout, cell);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            const bool inText = (y / cell.height == legend.row && x / cell.width >= legend.column &&
                                 x / cell.width < legend.column + legend.length) ||
                                (y / cell.height == cursor.row && x / cell.width == cursor.column);
            ASSERT_EQ(picture.at(x, y), inText ? PixelPicture::hole : expected(x, y))
                << x << "," << y;
        }
    }
}

TEST_F(PixelPictureTest, OnlyTheBandsThatChangedAreSentAgainAndNothingWhenNothingDid) {
    screen.line(100, 50, 200, 50, 3);
    draw();
    ASSERT_EQ(picture.changes().size(), 1u);
    EXPECT_EQ(picture.changes()[0], (PictureBand{0, 23, 0, 66}));  // all of it, to begin with
    // Only shown() makes the drawn picture the one that later draws are compared with.
    picture.shown();
    draw();
    EXPECT_TRUE(picture.changes().empty());

    screen.line(10, 190, 12, 190, 1);  // near the bottom left
    screen.line(300, 5, 300, 5, 2);    // at the top right
    draw();
    const auto bands = picture.changes();
    // The rows between the two lines did not change, so they split the changes into two bands, top
    // one first, each with its own range of columns.
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].firstRow, 0);
    EXPECT_EQ(bands[0].endRow, 1);
    // Screen column 300 is first shown at terminal pixel 372, in cell 62.
    EXPECT_EQ(bands[0].firstColumn, FirstShowing(300, 396, 320) / 6);
    // The end is exclusive: the pixel before the first one showing column 301 is the last changed
    // one. That is 372 again, so the band ends at 63.
    EXPECT_EQ(bands[0].endColumn, (FirstShowing(301, 396, 320) - 1) / 6 + 1);
    // Screen row 190 is shown by terminal row 285 alone, which lies in cell row 21. Columns 10 to
    // 12 cover pixels 13 to 16, all in cell column 2.
    EXPECT_EQ(bands[1].firstRow, FirstShowing(190, 299, 200) / 13);
    EXPECT_EQ(bands[1].endRow, (FirstShowing(191, 299, 200) - 1) / 13 + 1);
    EXPECT_EQ(bands[1].firstColumn, FirstShowing(10, 396, 320) / 6);
    EXPECT_EQ(bands[1].endColumn, (FirstShowing(13, 396, 320) - 1) / 6 + 1);
    picture.shown();
    picture.forget();  // the terminal's screen was cleared
    // Nothing was drawn since shown(), yet the whole picture is due again, because forget() drops
    // what the terminal was taken to hold.
    EXPECT_EQ(picture.changes()[0], (PictureBand{0, 23, 0, 66}));
}

TEST_F(PixelPictureTest, TheSixelsDrawThePictureInTheWindowsColoursAndLeaveTheHolesClear) {
    screen.line(0, 0, 319, 199, 1);
    screen.line(5, 100, 300, 100, 3);
    print(1, 1, "SCALE?");
    draw();
    SixelWriter writer;
    std::string out;
    // The 2 and 7 are the picture's top and left cell counted from 0, and the 1 is the background
    // colour.
    ASSERT_TRUE(writer.append(picture, picture.changes(), 2, 7, 1, out));
    SixelScreen terminal(cell);
    terminal.read(out);
    EXPECT_EQ(terminal.pictures, 1);
    for (int colour = 0; colour < 4; ++colour) {
        const Rgb want = GraphicsColour(colour, 1);  // on blue
        const Rgb got = terminal.registers[colour];
        // Sixel colours travel as whole percents, each worth 2.55 levels, so exact equality cannot
        // be asked for: 170 sent as 66 percent reads back as 168.
        EXPECT_LE(std::abs(want.r - got.r) + std::abs(want.g - got.g) + std::abs(want.b - got.b), 6)
            << colour;
    }
    const int left = 7 * cell.width;
    const int top = 2 * cell.height;
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            const auto found = terminal.pixels.find({left + x, top + y});
            if (picture.at(x, y) == PixelPicture::hole) {
                ASSERT_TRUE(found == terminal.pixels.end()) << x << "," << y;
            } else {
                ASSERT_TRUE(found != terminal.pixels.end()) << x << "," << y;
                // Compares register numbers with screen colours directly, so the writer has to use
                // register n for colour n. Colour 0 must be drawn as well, since a missing pixel
                // counts as a hole.
                ASSERT_EQ(found->second, expected(x, y)) << x << "," << y;
            }
        }
    }
    // A band alone: at its own first cell.
    picture.shown();
    screen.line(160, 120, 161, 120, 2);
    draw();
    out.clear();
    ASSERT_TRUE(writer.append(picture, picture.changes(), 2, 7, 1, out));
    // A fresh screen, so that the count below holds the band's pixels and none of the whole
    // picture's.
    SixelScreen band(cell);
    band.read(out);
    EXPECT_EQ(band.pictures, 1);
    const PictureBand changed = picture.changes()[0];
    // The change falls in one cell, row 13 and column 33, so 6 * 13 = 78 pixels are expected. As
    // 13 rows are two sixel bands and one row more, bits set below that row would raise the count.
    EXPECT_EQ(band.pixels.size(),
              static_cast<std::size_t>((changed.endRow - changed.firstRow) * cell.height *
                                       (changed.endColumn - changed.firstColumn) * cell.width));
    // The map is ordered by x and then y, so its first key is the band's top left corner, here
    // (240, 195).
    EXPECT_EQ(band.pixels.begin()->first, std::make_pair(left + changed.firstColumn * cell.width,
                                                         top + changed.firstRow * cell.height));
}

// The kitty picture, read back: its pixels a whole number a cell, each showing the screen pixel
// under it; clear where text stands; not sent again when it did not change.
TEST_F(PixelPictureTest, TheKittyPictureIsCompressedClearUnderTextAndSentOnlyWhenChanged) {
    screen.line(0, 0, 319, 199, 2);
    print(24, 1, "F1-MENU");
    // Set before draw(), which places the text on the layout's cells. The result is 64 by 24 cells
    // starting at column 8, hence the 9 in the cursor move expected below.
    layout = LayOutPixelPicture(80, 24, {9, 18}, PictureShape::fourByThree);
    draw();
    KittyWriter writer;
    std::string out;
    ASSERT_TRUE(writer.append(pixels, pictureText, 0, layout, out));
    // Searching backwards from position 0 can match only at the start, so this asks for a prefix.
    // The 320 by 216 pixels over 64 by 24 cells make 5 by 9 pixels a cell.
    EXPECT_EQ(out.rfind("\x1b[1;9H\x1b_Ga=T,f=32,o=z,s=320,v=216,i=2613,p=1,c=64,r=24,", 0), 0u)
        << out.substr(0, 80);
    std::string payload;
    // The payload comes in several pieces, each with its own keys before the first semicolon;
    // joined in order they form one base64 text.
    for (std::size_t at = 0; (at = out.find("\x1b_G", at)) != std::string::npos;) {
        const std::size_t data = out.find(';', at) + 1;
        const std::size_t end = out.find("\x1b\\", data);
        EXPECT_LE(end - data, 4096u);
        payload += out.substr(data, end - data);
        at = end;
    }
    // Base64 back to bytes, zlib back to pixels.
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (char c : payload) {
        const std::string_view digits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        if (c == '=')
            break;
        // Six bits come in per character and a byte goes out once eight are there, so four
        // characters give three bytes. Older bits fall off the top of the unsigned value
        // harmlessly.
        value = value << 6 | static_cast<unsigned>(digits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(value >> bits & 255);
        }
    }
    std::vector<unsigned char> rgba(320 * 216 * 4);
    uLongf size = rgba.size();
    ASSERT_EQ(
        uncompress(rgba.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
        Z_OK);
    // uncompress replaces size with the number of bytes it wrote, so this catches a picture that
    // ends early.
    ASSERT_EQ(size, rgba.size());
    const TextRun& legend = pictureText.run(24);
    for (int y = 0; y < 216; ++y) {
        for (int x = 0; x < 320; ++x) {
            const unsigned char* pixel = &rgba[(y * 320 + x) * 4];
            const bool inText = y / 9 == legend.row && x / 5 >= legend.column &&
                                x / 5 < legend.column + legend.length;
            if (inText) {
                // Only the alpha is checked under text, as the colour of a fully clear pixel does
                // not show.
                ASSERT_EQ(pixel[3], 0) << x << "," << y;
                continue;
            }
            // Columns map one to one, but 216 rows show 200, so 16 screen rows appear twice.
            const Rgb want = GraphicsColour(pixels[(y * 200 / 216) * 320 + x], 0);
            ASSERT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), want) << x << "," << y;
            ASSERT_EQ(pixel[3], 255);
        }
    }
    out.clear();
    EXPECT_FALSE(writer.append(pixels, pictureText, 0, layout, out));
    EXPECT_TRUE(out.empty());
    // Pixels, text and layout are the same as before; the background alone must be enough to send
    // the picture again.
    EXPECT_TRUE(writer.append(pixels, pictureText, 4, layout, out));  // a new background
}

// The picture's own deflate encoder, read back by zlib (which checks the checksum too): pictures
// that take each of its paths (rows copied, stretches as the row above, one pixel repeated, runs
// that split near the longest match, literals everywhere) and rows too long to be copied.
TEST(KittyDeflate, ZlibReadsBackEveryPicture) {
    struct Case {
        const char* name;
        // A pixel takes four bytes, so a row 9000 wide is 36000 bytes, beyond the 32768 that
        // deflate can reach back.
        int width, height;
        std::uint32_t (*pixel)(int x, int y, std::uint32_t noise);
    };
    const Case cases[] = {
        {"one colour", 320, 216, [](int, int, std::uint32_t) { return 0xff0000aau; }},
        {"one pixel", 1, 1, [](int, int, std::uint32_t) { return 0x01020304u; }},
        {"a line and clear cells", 320, 216,
         [](int x, int y, std::uint32_t) {
             return y / 9 == 3 && x > 40 && x < 120 ? 0u : x == y ? 0xffffffffu : 0xff000000u;
         }},
        {"runs about the longest match", 200, 7,
         [](int x, int y, std::uint32_t) {
             // Deflate's longest match is 258 bytes, or 64.5 pixels. The first run grows from 63
             // to 69 pixels down the rows and the last shrinks from 70 to 64, so both pass that
             // length.
             return x < 63 + y ? 0xff112233u : x < 130 + y ? 0xff445566u : 0xff778899u;
         }},
        {"rows as the one above in stretches", 90, 40,
         [](int x, int y, std::uint32_t noise) {
             return (x / 7 + y / 3) % 2 ? 0xff0000ffu : (x % 5 == 0 ? noise : 0xff00ff00u);
         }},
        {"noise", 64, 64, [](int, int, std::uint32_t noise) { return noise; }},
        {"rows longer than the window", 9000, 3,
         [](int x, int, std::uint32_t) { return x % 700 < 350 ? 0xff000000u : 0xffa0a0a0u; }},
    };
    // A fixed seed gives the same noise each run. One number is drawn per pixel, even for pictures
    // that ignore it.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(c.width) * c.height * 4);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t value = c.pixel(x, y, random());
                // Stores the lowest byte first whatever the machine's byte order: 0x01020304
                // becomes 4, 3, 2, 1.
                for (int i = 0; i < 4; ++i)
                    rgba[(static_cast<std::size_t>(y) * c.width + x) * 4 + i] =
                        static_cast<unsigned char>(value >> (8 * i));
            }
        }
        std::vector<unsigned char> compressed;
        const std::size_t length = DeflatePixels(rgba.data(), c.width, c.height, compressed);
        // One byte of room to spare, so that output a byte too long shows up as a difference in
        // the comparison below.
        std::vector<unsigned char> back(rgba.size() + 1);
        uLongf size = back.size();
        ASSERT_EQ(uncompress(back.data(), &size, compressed.data(), length), Z_OK) << c.name;
        back.resize(size);
        EXPECT_EQ(back, rgba) << c.name;
        if (c.name == std::string_view("one colour")) {
            // The picture is 276480 bytes raw. A row of 1280 bytes needs about five matches of at
            // most 258, and the bound allows some 18 bytes a row.
            EXPECT_LT(length, 4000u);  // a few matches a row
        }
    }
}

}  // namespace
}  // namespace trimensa
