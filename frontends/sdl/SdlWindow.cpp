#include "frontends/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>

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

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {
    screen_.reserve(ScreenImage::textWidth * ScreenImage::textHeight);
    rowPixels_.resize(ScreenImage::textWidth);
}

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

void SdlWindow::scale(SDL_Surface* surface, int top, int bottom, int left, int right) {
    if (top >= bottom || left >= right)
        return;
    if (static_cast<int>(columnOf_.size()) != picture_.w || columnsOfWidth_ != width_) {
        columnOf_.resize(picture_.w);
        for (int x = 0; x < picture_.w; ++x)
            columnOf_[x] = x * width_ / picture_.w;
        columnsOfWidth_ = width_;
    }
    const int x0 = FirstShowing(left, picture_.w, width_);
    const int x1 = FirstShowing(right, picture_.w, width_);
    const int y0 = FirstShowing(top, picture_.h, height_);
    const int y1 = FirstShowing(bottom, picture_.h, height_);
    const SDL_PixelFormat& format = *surface->format;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    auto windowRow = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + (picture_.y + y) * surface->pitch) +
               picture_.x;
    };
    int previousRow = -1;
    for (int y = y0; y < y1; ++y) {
        const int row = y * height_ / picture_.h;
        std::uint32_t* out = windowRow(y);
        if (row == previousRow) {
            std::memcpy(out + x0, windowRow(y - 1) + x0, (x1 - x0) * sizeof(std::uint32_t));
            continue;
        }
        previousRow = row;
        const Rgb* in = screen_.data() + row * width_;
        for (int x = left; x < right; ++x)
            rowPixels_[x] = PixelValue(format, in[x]);
        for (int x = x0; x < x1; ++x)
            out[x] = rowPixels_[columnOf_[x]];
    }
}

void SdlWindow::drawMark(SDL_Surface* surface) {
    if (!mark_)
        return;
    SDL_Rect rect = windowRect(mark_->rect);
    SDL_FillRect(surface, &rect, PixelValue(*surface->format, mark_->colour));
}

void SdlWindow::update(SDL_Surface* surface, const SDL_Rect* rects, int count) {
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

void SdlWindow::show(const ScreenImage& image, const std::optional<Mark>& mark) {
    SDL_Surface* surface = target();
    if (surface == nullptr)
        return;
    // Only the band of rows that differ from the picture shown is scaled and sent.
    int top = 0;
    int bottom = image.height;
    if (image.width == width_ && image.height == height_ && !laidOutAnew_) {
        const std::size_t rowBytes = static_cast<std::size_t>(width_) * sizeof(Rgb);
        auto same = [&](int row) {
            return std::memcmp(image.pixels.data() + row * width_, screen_.data() + row * width_,
                               rowBytes) == 0;
        };
        while (top < bottom && same(top))
            ++top;
        while (bottom > top && same(bottom - 1))
            --bottom;
    } else if (image.width != width_ || image.height != height_) {
        width_ = image.width;
        height_ = image.height;
        laidOutAnew_ = true;
    }
    screen_.assign(image.pixels.begin(), image.pixels.end());
    if (laidOutAnew_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        top = 0;
        bottom = height_;
    }
    SDL_Rect rects[3];
    scale(surface, top, bottom, 0, width_);
    rects[0] = windowRect({0, top, width_, bottom - top});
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
