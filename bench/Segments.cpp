/*
 * Takes a program's already projected points to whole-pixel segments, then draws such a list by a
 * plain line loop, by spans or by cairo. The first two only set bytes in the caller's array and
 * never clear it, so it must start zeroed. The cairo route wipes its own surface at each draw()
 * and hands the pixels over through read().
 */
#include "bench/Segments.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bench/SpanRaster.h"
#include "viewer/Clipping.h"

namespace trimensa {

std::vector<Segment> ClippedSegments(const Program& program) {
    std::vector<Segment> segments;
    const float scale = program.view.scaleFactor;
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        const int from = program.figure.lines.fromPoint[i];
        const int to = program.figure.lines.toPoint[i];
        // A line naming a point outside 0 to pointCapacity is left out before it can index the
        // projected table.
        if (from < 0 || from > pointCapacity || to < 0 || to > pointCapacity)
            continue;
        LineEnds ends{scale * program.projected.px[from], scale * program.projected.py[from],
                      scale * program.projected.px[to], scale * program.projected.py[to]};
        if (ClipToWindow(ends) == ClipResult::skipLine)
            continue;
        // The drawing's origin is the middle of the screen: x = -160 gives column 0, while x = 160
        // gives 320 and is clamped to 319.
        auto column = [](float x) {
            return std::clamp(static_cast<int>(std::round(160 + x)), 0, 319);
        };
        // Rows grow downwards, so y is subtracted: y = 100 gives row 0, y = -100 gives 200,
        // clamped to 199.
        auto row = [](float y) {
            return std::clamp(static_cast<int>(std::round(100 - y)), 0, 199);
        };
        segments.push_back({column(ends.x0), row(ends.y0), column(ends.x1), row(ends.y1)});
    }
    return segments;
}

namespace {

// dy is kept negative, so error balances the two axes around zero. From (0,0) to (3,1), dx = 3, dy
// = -1 and error starts at 2; the loop sets (0,0), (1,0), (2,1) and (3,1), the row changing when
// twice has fallen to 2.
void Bresenham(const Segment& s, Pixels& pixels) {
    int x = s.x0, y = s.y0;
    const int dx = std::abs(s.x1 - x), dy = -std::abs(s.y1 - y);
    const int sx = x < s.x1 ? 1 : -1, sy = y < s.y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        pixels[y * 320 + x] = 1;
        if (x == s.x1 && y == s.y1)
            break;
        // Taken before either step, so that both tests see the same error and one pass can move
        // diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace

void DrawBresenham(const std::vector<Segment>& segments, Pixels& pixels) {
    for (const Segment& s : segments)
        Bresenham(s, pixels);
}

void DrawSpanFloor(const std::vector<Segment>& segments, Pixels& pixels) {
    for (const Segment& s : segments)
        DrawSpanSegment(s, pixels);
}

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
    // CLEAR takes the alpha back to 0; OVER must return before the stroke, or the lines would
    // erase instead of draw.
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
    // read() looks at the surface's bytes directly, and cairo requires pending drawing to be
    // flushed before that.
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
