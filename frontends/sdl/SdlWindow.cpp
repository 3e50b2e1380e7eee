#include "frontends/sdl/SdlWindow.h"

#include <algorithm>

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

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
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
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow(window, renderer));
    if (!result->createLayer(result->text_, 640, 400) ||
        !result->createLayer(result->graphics_, 320, 200)) {
        return nullptr;
    }
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    }
}

SdlWindow::~SdlWindow() {
    for (Layer* layer : {&text_, &graphics_}) {
        if (layer->prescaled != nullptr)
            SDL_DestroyTexture(layer->prescaled);
        if (layer->source != nullptr)
            SDL_DestroyTexture(layer->source);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool SdlWindow::createLayer(Layer& layer, int width, int height) {
    layer.width = width;
    layer.height = height;
    layer.source = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
    if (layer.source == nullptr)
        return false;
    SDL_SetTextureScaleMode(layer.source, SDL_ScaleModeNearest);
    return true;
}

void SdlWindow::show(const ScreenImage& image, const std::optional<Mark>& mark) {
    shown_ = image.width == graphics_.width ? &graphics_ : &text_;
    SDL_UpdateTexture(shown_->source, nullptr, image.pixels.data(),
                      image.width * static_cast<int>(sizeof(Rgb)));
    if (SDL_RenderTargetSupported(renderer_))
        prescale(*shown_, pictureRect());
    present(mark);
}

void SdlWindow::present(const std::optional<Mark>& mark) {
    const SDL_Rect picture = pictureRect();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Without render targets the picture is scaled in one nearest-neighbour step.
    SDL_Texture* texture = shown_->prescaled != nullptr ? shown_->prescaled : shown_->source;
    SDL_RenderCopy(renderer_, texture, nullptr, &picture);
    if (mark) {
        auto toWindowX = [&](int x) { return picture.x + x * picture.w / shown_->width; };
        auto toWindowY = [&](int y) { return picture.y + y * picture.h / shown_->height; };
        const SDL_Rect rect{toWindowX(mark->rect.x), toWindowY(mark->rect.y),
                            toWindowX(mark->rect.x + mark->rect.w) - toWindowX(mark->rect.x),
                            toWindowY(mark->rect.y + mark->rect.h) - toWindowY(mark->rect.y)};
        SDL_SetRenderDrawColor(renderer_, mark->colour.r, mark->colour.g, mark->colour.b, 255);
        SDL_RenderFillRect(renderer_, &rect);
    }
    SDL_RenderPresent(renderer_);
}

// Full screen is the window manager's to give; without one the window keeps its place and size
// while SDL takes it for the desktop's. Leaving full screen therefore sets the size it had
// before, which also tells the renderer the window's true size again.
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

SDL_Rect SdlWindow::pictureRect() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Rect rect{0, 0, width, height};
    if (width * 3 > height * 4) {
        rect.w = height * 4 / 3;
    } else {
        rect.h = width * 3 / 4;
    }
    rect.x = (width - rect.w) / 2;
    rect.y = (height - rect.h) / 2;
    return rect;
}

// The whole factors are the smallest that reach the final size, so the linear copy only ever
// shrinks a little and blends at most one output row or column per picture pixel edge.
void SdlWindow::prescale(Layer& layer, const SDL_Rect& picture) {
    const int factorX =
        std::clamp(CeilDiv(picture.w, layer.width), 1, maxTextureSize_ / layer.width);
    const int factorY =
        std::clamp(CeilDiv(picture.h, layer.height), 1, maxTextureSize_ / layer.height);
    if (layer.prescaled == nullptr || factorX != layer.factorX || factorY != layer.factorY) {
        if (layer.prescaled != nullptr)
            SDL_DestroyTexture(layer.prescaled);
        layer.prescaled =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                              layer.width * factorX, layer.height * factorY);
        layer.factorX = factorX;
        layer.factorY = factorY;
        if (layer.prescaled != nullptr)
            SDL_SetTextureScaleMode(layer.prescaled, SDL_ScaleModeLinear);
    }
    if (layer.prescaled == nullptr)
        return;
    SDL_SetRenderTarget(renderer_, layer.prescaled);
    SDL_RenderCopy(renderer_, layer.source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
}

}  // namespace trimensa
