#pragma once
// The window that shows the screen: the picture fills a 4:3 rectangle, letterboxed, as a PC
// monitor showed both the 640x400 text screen and the 320x200 graphics screen. Scaling is sharp
// and even: a nearest-neighbour prescale by whole factors into a target texture, then a linear
// copy to the final size, so no pixel row comes out thicker than its neighbours.

#include <SDL.h>

#include <memory>
#include <optional>

#include "console/ScreenImage.h"

namespace trimensa {

class SdlWindow {
  public:
    static constexpr const char* title = "TRIMENSA";
    // The smallest window in which the text screen's characters stay legible.
    static constexpr int minimumWidth = 640;
    static constexpr int minimumHeight = 400;

    // Null when no window can be created. SDL video must be initialised.
    static std::unique_ptr<SdlWindow> Open();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A solid rectangle over the picture, in the screen's pixels: the cursor's underline. Drawn
    // apart from the picture, so that a blink costs no prescale.
    struct Mark {
        SDL_Rect rect;
        Rgb colour;
    };

    // Shows a new picture (640x400 or 320x200).
    void show(const ScreenImage& image, const std::optional<Mark>& mark);
    // Shows the last picture again with another mark.
    void present(const std::optional<Mark>& mark);
    void toggleFullScreen();
    // Grows the window back to the minimum size when it was made smaller (without a window
    // manager nothing else holds it). Call it on every window event.
    void keepMinimumSize();
    void setTitle(const char* text);

  private:
    // One picture size: its streaming texture and the prescaled copy of it.
    struct Layer {
        int width = 0;
        int height = 0;
        SDL_Texture* source = nullptr;
        SDL_Texture* prescaled = nullptr;
        int factorX = 0;
        int factorY = 0;
    };

    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    bool createLayer(Layer& layer, int width, int height);
    SDL_Rect pictureRect() const;
    void prescale(Layer& layer, const SDL_Rect& picture);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Layer text_;
    Layer graphics_;
    Layer* shown_ = &text_;
    int maxTextureSize_ = 4096;
    int windowedWidth_ = 0;  // the size before full screen
    int windowedHeight_ = 0;
};

}  // namespace trimensa
