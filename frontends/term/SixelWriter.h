#pragma once
// The picture in sixels, encoded by libsixel: each band of cells changed is sent as a picture of
// its own at its first cell, in the graphics screen's colours as the window shows them (the
// background among them), its holes left clear so that the characters under them show.

#include <span>
#include <string>
#include <vector>

#include "frontends/term/PixelPicture.h"

struct sixel_dither;
struct sixel_output;

namespace trimensa {

class SixelWriter {
  public:
    SixelWriter();
    ~SixelWriter();
    SixelWriter(const SixelWriter&) = delete;
    SixelWriter& operator=(const SixelWriter&) = delete;

    // Appends to out what draws these bands of the picture, whose first cell is at the
    // terminal's row top and column left (from 0), on the background colour (0-15). False when
    // libsixel could not encode them.
    bool append(const PixelPicture& picture, std::span<const PictureBand> bands, int top, int left,
                int background, std::string& out);

  private:
    static int Write(char* data, int size, void* writer);

    sixel_dither* dither_ = nullptr;
    sixel_output* output_ = nullptr;
    int background_ = -1;  // the palette's background colour
    std::vector<unsigned char> band_;
    std::string* out_ = nullptr;
};

}  // namespace trimensa
