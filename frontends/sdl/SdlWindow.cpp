#include "frontends/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trimensa {
namespace {

constexpr int defaultWidth = 1280;  // twice the text screen's width, at 4:3
constexpr int defaultHeight = 960;

// The default size, shrunk (keeping 4:3) to fit the desktop with room for a frame.
void WindowSize(int& width, int& height) {
    width = defaultWidth;
    height = defaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    const int roomX = usable.w * 9 / 10;
    const int roomY = usable.h * 9 / 10;
    if (width <= roomX && height <= roomY)
        return;
    height = std::max(SdlWindow::minimumWidth * 3 / 4, std::min(roomY, roomX * 3 / 4));
    width = height * 4 / 3;
}

// The first of the `out` window pixels that shows screen pixel `at` of `in`.
int FirstShowing(int at, int out, int in) {
    return (at * out + in - 1) / in;
}

std::uint32_t PixelValue(const SDL_PixelFormat& format, Rgb colour) {
    return (static_cast<std::uint32_t>(colour.r >> format.Rloss) << format.Rshift) |
           (static_cast<std::uint32_t>(colour.g >> format.Gloss) << format.Gshift) |
           (static_cast<std::uint32_t>(colour.b >> format.Bloss) << format.Bshift) | format.Amask;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open() {
    int width = 0;
    int height = 0;
    WindowSize(width, height);
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
        return nullptr;
    SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);
    std::unique_ptr<SdlWindow> result(new SdlWindow(window));
    if (result->target() == nullptr)
        return nullptr;
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {}

SdlWindow::~SdlWindow() {
    if (shadow_ != nullptr)
        SDL_FreeSurface(shadow_);
    SDL_DestroyWindow(window_);
}

SDL_Surface* SdlWindow::target() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr)
        return nullptr;
    if (surface != laidOutFor_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
        laidOutFor_ = surface;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        if (shadow_ != nullptr) {
            SDL_FreeSurface(shadow_);
            shadow_ = nullptr;
        }
        // The scaling writes 32-bit pixels; another depth gets a 32-bit surface blitted over.
        if (surface->format->BytesPerPixel != 4) {
            shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                     SDL_PIXELFORMAT_RGB888);
            if (shadow_ == nullptr)
                return nullptr;
        }
        layOut(shadow_ != nullptr ? shadow_ : surface);
    }
    return shadow_ != nullptr ? shadow_ : surface;
}

void SdlWindow::layOut(SDL_Surface* surface) {
    SDL_Rect rect{0, 0, surface->w, surface->h};
    if (rect.w * 3 > rect.h * 4) {
        rect.w = rect.h * 4 / 3;
    } else {
        rect.h = rect.w * 3 / 4;
    }
    rect.x = (surface->w - rect.w) / 2;
    rect.y = (surface->h - rect.h) / 2;
    picture_ = rect;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    laidOutAnew_ = true;
}

SDL_Rect SdlWindow::windowRect(const SDL_Rect& screen) const {
    const int x0 = FirstShowing(screen.x, picture_.w, width_);
    const int x1 = FirstShowing(screen.x + screen.w, picture_.w, width_);
    const int y0 = FirstShowing(screen.y, picture_.h, height_);
    const int y1 = FirstShowing(screen.y + screen.h, picture_.h, height_);
    return {picture_.x + x0, picture_.y + y0, x1 - x0, y1 - y0};
}

void SdlWindow::scale(SDL_Surface* surface, int top, int bottom, int left, int right, Rows which) {
    if (top >= bottom || left >= right)
        return;
    if (static_cast<int>(columnOf_.size()) != picture_.w || columnsOfWidth_ != width_) {
        columnOf_.resize(picture_.w);
        for (int x = 0; x < picture_.w; ++x)
            columnOf_[x] = x * width_ / picture_.w;
        columnsOfWidth_ = width_;
    }
    const SDL_PixelFormat& format = *surface->format;
    for (int c = 0; c < rows_.colours(); ++c)
        colours_[c] = PixelValue(format, rows_.palette()[c]);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    auto windowRow = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + (picture_.y + y) * surface->pitch) +
               picture_.x;
    };
    // At four window pixels to a screen pixel, a window row's cache line shows four screen
    // pixels, half a changed group: the indices the window shows are kept, and only the halves
    // of a changed group whose indices differ are written (a steep line changes one of them).
    const bool byLines =
        picture_.w == 4 * width_ && static_cast<std::size_t>(width_) * height_ <= shown_.size();
    for (int row = top; row < bottom; ++row) {
        if (which == Rows::changed && !rows_.changed(row))
            continue;
        // Each window row that shows the screen row is written from its indices: no slower than
        // copying the first, and a run of a few pixels needs no call.
        const int y0 = FirstShowing(row, picture_.h, height_);
        const int y1 = FirstShowing(row + 1, picture_.h, height_);
        const std::uint8_t* indices = rows_.row(row);
        std::uint8_t* shown = byLines ? shown_.data() + row * width_ : nullptr;
        auto run = [&](int from, int to) {
            for (int y = y0; y < y1; ++y)
                scaleRow(indices, windowRow(y), from, to);
        };
        auto keep = [&](int from, int to) {
            if (shown != nullptr)
                std::memcpy(shown + from, indices + from, to - from);
        };
        if (which == Rows::all) {
            run(left, right);
            keep(left, right);
            continue;
        }
        rows_.eachChangedRun(row, [&](int from, int to) {
            if (shown == nullptr)
                return run(from, to);
            auto same = [&](int x) {
                return std::memcmp(shown + x, indices + x, shownPerLine) == 0;
            };
            for (int x = from; x < to;) {
                if (same(x)) {
                    x += shownPerLine;
                    continue;
                }
                int end = x + shownPerLine;
                while (end < to && !same(end))
                    end += shownPerLine;
                run(x, end);
                x = end;
            }
            keep(from, to);
        });
    }
}

namespace {

// A screen row into a window row K times as wide: each pixel's value stored K times at once.
// Where the window row is written in whole cache lines (the changed rows come in groups of eight
// pixels, and the window's own sizes are whole multiples of the screen's), the stores bypass the
// cache: the display server reads these lines from memory anyway, and a line that is only written
// need not be fetched first. That halved the time a move's frame took to scale.
template <int K>
void ScaleRowBy(const std::uint8_t* indices, const std::uint32_t* colours, std::uint32_t* out,
                int count) {
#if defined(__SSE2__)
    constexpr int perLine = 16 / K;  // screen pixels to a cache line of window pixels
    if constexpr (K == 2 || K == 4) {
        if (reinterpret_cast<std::uintptr_t>(out) % 64 == 0 && count % perLine == 0) {
            auto* line = reinterpret_cast<__m128i*>(out);
            for (int x = 0; x < count; x += 4 / K, ++line) {
                const auto first = static_cast<int>(colours[indices[x]]);
                if constexpr (K == 4) {
                    _mm_stream_si128(line, _mm_set1_epi32(first));
                } else {
                    const auto second = static_cast<int>(colours[indices[x + 1]]);
                    _mm_stream_si128(line, _mm_set_epi32(second, second, first, first));
                }
            }
            return;
        }
    }
#endif
    for (int x = 0; x < count; ++x) {
        const std::uint32_t value = colours[indices[x]];
        for (int k = 0; k < K; ++k)
            out[x * K + k] = value;
    }
}

}  // namespace

void SdlWindow::scaleRow(const std::uint8_t* indices, std::uint32_t* out, int left, int right) {
    const int count = right - left;
    const std::uint32_t* colours = colours_.data();
    // The window's own sizes are whole multiples of the screen's: twice the text screen, four
    // times the graphics screen.
    if (picture_.w % width_ == 0) {
        const int times = picture_.w / width_;
        switch (times) {
            case 1:
                return ScaleRowBy<1>(indices + left, colours, out + left, count);
            case 2:
                return ScaleRowBy<2>(indices + left, colours, out + 2 * left, count);
            case 3:
                return ScaleRowBy<3>(indices + left, colours, out + 3 * left, count);
            case 4:
                return ScaleRowBy<4>(indices + left, colours, out + 4 * left, count);
            case 6:
                return ScaleRowBy<6>(indices + left, colours, out + 6 * left, count);
            case 8:
                return ScaleRowBy<8>(indices + left, colours, out + 8 * left, count);
            default:
                break;
        }
    }
    const int x0 = FirstShowing(left, picture_.w, width_);
    const int x1 = FirstShowing(right, picture_.w, width_);
    for (int x = x0; x < x1; ++x)
        out[x] = colours[indices[columnOf_[x]]];
}

void SdlWindow::drawMark(SDL_Surface* surface) {
    if (!mark_)
        return;
    SDL_Rect rect = windowRect(mark_->rect);
    SDL_FillRect(surface, &rect, PixelValue(*surface->format, mark_->colour));
}

void SdlWindow::update(SDL_Surface* surface, const SDL_Rect* rects, int count) {
#if defined(__SSE2__)
    _mm_sfence();  // the stores that bypassed the cache reach memory before the server reads it
#endif
    SDL_Rect kept[3];
    int keptCount = 0;
    for (int i = 0; i < count && keptCount < 3; ++i) {
        if (rects[i].w > 0 && rects[i].h > 0)
            kept[keptCount++] = rects[i];
    }
    if (keptCount == 0)
        return;
    if (surface == shadow_) {
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        for (int i = 0; i < keptCount; ++i) {
            SDL_Rect to = kept[i];
            SDL_BlitSurface(shadow_, &kept[i], window, &to);
        }
    }
    SDL_UpdateWindowSurfaceRects(window_, kept, keptCount);
}

void SdlWindow::show(const Console& console, const std::optional<Mark>& mark) {
    SDL_Surface* surface = target();
    if (surface == nullptr)
        return;
    rows_.take(console);
    if (rows_.width() != width_ || rows_.height() != height_) {
        width_ = rows_.width();
        height_ = rows_.height();
        laidOutAnew_ = true;
    }
    // Only the parts of rows that differ from the picture shown are scaled, and the rectangle
    // around them sent.
    int top = rows_.firstChanged();
    int bottom = rows_.endChanged();
    if (laidOutAnew_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        top = 0;
        bottom = height_;
    }
    SDL_Rect rects[3];
    scale(surface, top, bottom, 0, width_, laidOutAnew_ ? Rows::all : Rows::changed);
    rects[0] = top < bottom ? windowRect({rows_.leftChanged(), top,
                                          rows_.rightChanged() - rows_.leftChanged(), bottom - top})
                            : SDL_Rect{};
    rects[1] = {};
    if (mark_ && !laidOutAnew_) {  // the old mark goes, unless all is drawn anew
        scale(surface, mark_->rect.y, mark_->rect.y + mark_->rect.h, mark_->rect.x,
              mark_->rect.x + mark_->rect.w);
        rects[1] = windowRect(mark_->rect);
    }
    mark_ = mark;
    drawMark(surface);
    rects[2] = mark_ ? windowRect(mark_->rect) : SDL_Rect{};
    if (laidOutAnew_) {
        laidOutAnew_ = false;
        const SDL_Rect all{0, 0, surface->w, surface->h};
        update(surface, &all, 1);
        return;
    }
    update(surface, rects, 3);
}

void SdlWindow::showMark(const std::optional<Mark>& mark) {
    if (width_ == 0)
        return;
    SDL_Surface* surface = target();
    if (surface == nullptr)
        return;
    if (laidOutAnew_) {
        mark_ = mark;
        refresh();
        return;
    }
    SDL_Rect rects[2] = {};
    if (mark_) {
        scale(surface, mark_->rect.y, mark_->rect.y + mark_->rect.h, mark_->rect.x,
              mark_->rect.x + mark_->rect.w);
        rects[0] = windowRect(mark_->rect);
    }
    mark_ = mark;
    drawMark(surface);
    if (mark_)
        rects[1] = windowRect(mark_->rect);
    update(surface, rects, 2);
}

void SdlWindow::refresh() {
    SDL_Surface* surface = target();
    if (surface == nullptr)
        return;
    if (width_ > 0) {
        scale(surface, 0, height_, 0, width_);
        drawMark(surface);
    }
    laidOutAnew_ = false;
    const SDL_Rect all{0, 0, surface->w, surface->h};
    update(surface, &all, 1);
}

// Full screen is the window manager's to give; without one the window keeps its place and size
// while SDL takes it for the desktop's. Leaving full screen therefore sets the size it had
// before, which also gives the window's surface its true size again.
void SdlWindow::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    if (windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void SdlWindow::keepMinimumSize() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width >= minimumWidth && height >= minimumHeight)
        return;
    SDL_SetWindowSize(window_, std::max(width, minimumWidth), std::max(height, minimumHeight));
}

void SdlWindow::setTitle(const char* text) {
    SDL_SetWindowTitle(window_, text);
}

}  // namespace trimensa
