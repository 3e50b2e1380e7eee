#pragma once
// The window that shows the screen: the picture fills a 4:3 rectangle, letterboxed in black, as a
// PC monitor showed both the 640x400 text screen and the 320x200 graphics screen. The screen's
// rows of palette indices (ScreenRows) are scaled by nearest neighbour straight into the window's
// surface through the palette in the surface's own pixels: window pixel (X, Y) of the rectangle
// shows screen pixel (X * width / w, Y * height / h). Only the rows that changed are scaled and
// sent to the display, and a blink sends only the cursor's cell.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "console/ScreenImage.h"
#include "console/ScreenRows.h"

namespace trimensa {

class SdlWindow {
  public:
    static constexpr const char* title = "TRIMENSA";
    // The smallest window in which the text screen's characters stay legible.
    static constexpr int minimumWidth = ScreenImage::textWidth;
    static constexpr int minimumHeight = ScreenImage::textHeight;

    // Null when no window can be created. SDL video must be initialised.
    static std::unique_ptr<SdlWindow> Open();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A solid rectangle over the picture, in the screen's pixels: the cursor's underline. Drawn
    // apart from the picture, so that a blink touches nothing else.
    struct Mark {
        SDL_Rect rect;
        Rgb colour;
        friend bool operator==(const Mark& a, const Mark& b) {
            return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
                   a.rect.h == b.rect.h && a.colour == b.colour;
        }
    };

    // Shows the console's screen with the mark over it.
    void show(const Console& console, const std::optional<Mark>& mark);
    // Shows the last picture with another mark (or none).
    void showMark(const std::optional<Mark>& mark);
    // Sends the whole window again, laid out anew if its size has changed (after a resize, an
    // exposure, a return from full screen).
    void refresh();
    void toggleFullScreen();
    // Grows the window back to the minimum size when it was made smaller (without a window
    // manager nothing else holds it). Call it on every window event.
    void keepMinimumSize();
    void setTitle(const char* text);
    SDL_Window* sdlWindow() const { return window_; }

  private:
    explicit SdlWindow(SDL_Window* window);
    // The surface drawn into, laid out for its size (the whole picture drawn again when that
    // is new); null when the window has none.
    SDL_Surface* target();
    void layOut(SDL_Surface* surface);
    // Scales screen rows [top, bottom) and columns [left, right) into the window; with
    // Rows::changed only the parts of rows that changed at the last taking.
    enum class Rows { all, changed };
    void scale(SDL_Surface* surface, int top, int bottom, int left, int right,
               Rows which = Rows::all);
    // One screen row's columns [left, right) into the window row `out`.
    void scaleRow(const std::uint8_t* indices, std::uint32_t* out, int left, int right);
    // The window rectangle that shows the screen's rectangle.
    SDL_Rect windowRect(const SDL_Rect& screen) const;
    void drawMark(SDL_Surface* surface);
    void update(SDL_Surface* surface, const SDL_Rect* rects, int count);

    SDL_Window* window_;
    SDL_Surface* shadow_ = nullptr;  // 32-bit stand-in when the window's surface is not
    SDL_Surface* laidOutFor_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    SDL_Rect picture_{};         // where the screen lies in the window
    std::vector<int> columnOf_;  // window column in the picture -> screen column
    int columnsOfWidth_ = 0;     // the screen width columnOf_ was made for
    int width_ = 0;              // the screen shown, in its pixels
    int height_ = 0;
    ScreenRows rows_;                          // the screen shown
    std::array<std::uint32_t, 16> colours_{};  // its palette in the surface's pixel format
    // The graphics screen's indices as the window shows them, kept when it is shown four times
    // as wide: a window row's cache line then shows shownPerLine screen pixels.
    static constexpr int shownPerLine = 4;
    std::array<std::uint8_t, GraphicsScreen::width * GraphicsScreen::height> shown_{};
    std::optional<Mark> mark_;
    bool laidOutAnew_ = false;
    int windowedWidth_ = 0;  // the size before full screen
    int windowedHeight_ = 0;
};

}  // namespace trimensa
