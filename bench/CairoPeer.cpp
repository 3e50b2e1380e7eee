// The cairo peer of bench/Segments.h, apart from the segments and the floors so that the page's
// benchmark, which has no cairo, links those alone.
#include "bench/Segments.h"

#include <cairo.h>

namespace trimensa {

struct CairoPeer::Surface {
    cairo_surface_t* surface;
    cairo_t* cairo;
};

CairoPeer::CairoPeer() : surface_(new Surface) {
    surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 320, 200);
    surface_->cairo = cairo_create(surface_->surface);
    cairo_set_antialias(surface_->cairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(surface_->cairo, 1);
    cairo_set_line_cap(surface_->cairo, CAIRO_LINE_CAP_SQUARE);
}

CairoPeer::~CairoPeer() {
    cairo_destroy(surface_->cairo);
    cairo_surface_destroy(surface_->surface);
    delete surface_;
}

void CairoPeer::draw(const std::vector<Segment>& segments) {
    cairo_t* cr = surface_->cairo;
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    for (const Segment& s : segments) {
        // Pixel centres, so that one-pixel lines cover the pixels Bresenham would set.
        cairo_move_to(cr, s.x0 + 0.5, s.y0 + 0.5);
        cairo_line_to(cr, s.x1 + 0.5, s.y1 + 0.5);
    }
    cairo_stroke(cr);
    cairo_surface_flush(surface_->surface);
}

void CairoPeer::read(Pixels& pixels) const {
    cairo_surface_t* surface = surface_->surface;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            pixels[y * 320 + x] = data[y * stride + x] ? 1 : 0;
    }
}

}  // namespace trimensa
