#pragma once
// The picture in the kitty graphics protocol: the screen's pixels (the glyphs of its text taken
// out) in the window's colours, compressed (zlib), placed over the picture's cells, to which
// the terminal scales it (nearest neighbour: whole pixels). The picture is a whole number of
// pixels a cell, about the screen's own size, so that the cells where text stands (and the
// cursor's) can be left clear: the characters under them show. It is sent only when it changed,
// under one image number, so that each one takes the place of the one before.

#include <string>
#include <vector>

#include "frontends/term/GlyphsTakenOut.h"
#include "frontends/term/PictureText.h"
#include "frontends/term/PixelLayout.h"

namespace trimensa {

class KittyWriter {
  public:
    static constexpr int imageNumber = 2613;

    // Appends to out what shows the pixels at the layout's cells, on the background colour
    // (0-15), unless the terminal shows that picture already. False when nothing was appended.
    bool append(const ScreenPixels& pixels, const PictureText& text, int background,
                const PixelLayout& layout, std::string& out);
    // The terminal shows no picture of ours (any more).
    void forget() { shown_ = false; }
    // What takes the picture away from the terminal's screen.
    static void appendRemoval(std::string& out);

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void draw(const ScreenPixels& pixels, const PictureText& text, int background,
              const PixelLayout& layout);

    int width_ = 0;  // the picture's size in its own pixels
    int height_ = 0;
    std::vector<int> sourceColumn_;  // the screen column each of its columns shows
    std::vector<unsigned char> rgba_;
    std::vector<unsigned char> shownRgba_;
    PixelLayout shownLayout_;
    bool shown_ = false;
    std::vector<unsigned char> compressed_;
    std::string payload_;  // the compressed pixels in base64
};

// The pixels (four bytes each, `width` a row) as a zlib stream, written into out (resized to fit);
// its size. The pictures are lines on a plain ground: each stretch of a row goes out as a copy of
// the row above or as one pixel repeated, found by comparing whole pixels, and the checksum is
// summed a stretch at a time, so that the work follows the picture's lines, not its bytes.
std::size_t DeflatePixels(const unsigned char* rgba, int width, int height,
                          std::vector<unsigned char>& out);

// Base64 as the protocol carries pictures (with '=' padding).
void AppendBase64(const unsigned char* bytes, std::size_t size, std::string& out);

}  // namespace trimensa
