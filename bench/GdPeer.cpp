#include "bench/GdPeer.h"

#include <gd.h>

#include <cstring>

namespace trimensa {

struct GdPeer::Image {
    gdImagePtr image;
    int black;
    int white;
};

GdPeer::GdPeer() : image_(new Image) {
    image_->image = gdImageCreate(320, 200);
    image_->black = gdImageColorAllocate(image_->image, 0, 0, 0);
    image_->white = gdImageColorAllocate(image_->image, 255, 255, 255);
}

GdPeer::~GdPeer() {
    gdImageDestroy(image_->image);
    delete image_;
}

void GdPeer::draw(const std::vector<Segment>& segments) {
    // A palette image is a row of bytes a line: cleared as a byte array is, not pixel by pixel
    // through gdImageFilledRectangle, which took most of the peer's time.
    gdImagePtr image = image_->image;
    for (int y = 0; y < image->sy; ++y)
        std::memset(image->pixels[y], image_->black, static_cast<std::size_t>(image->sx));
    for (const Segment& s : segments)
        gdImageLine(image, s.x0, s.y0, s.x1, s.y1, image_->white);
}

void GdPeer::read(Pixels& pixels) const {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            pixels[y * 320 + x] = gdImageGetPixel(image_->image, x, y) == image_->white ? 1 : 0;
    }
}

}  // namespace trimensa
