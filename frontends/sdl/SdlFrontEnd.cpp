// The window front end. The program runs on the main flow and hands control here whenever it
// waits, pauses, takes notice of keys or draws. Waits block on the window's events, waking only
// for the cursor's blink and other timers, so an idle program uses next to no CPU.
//
// FramePacing (shared with the page) says when a frame, the cursor's blink or a reading of the
// events is due; this host only does it. A frame comes only when the Console's change count has
// moved, at most about 60 times a second: at a wait a frame after the last showing began, while
// the program runs a frame after the last showing ended. The title's fans are paced two lines to
// a frame, so they are seen growing line by line and each band's flash is on the screen for a
// frame before its wipe.

#include "frontends/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "console/Console.h"
#include "console/CursorMark.h"
#include "console/FramePacing.h"
#include "console/ScreenText.h"
#include "frontends/sdl/EventWait.h"
#include "frontends/sdl/Screenshot.h"
#include "frontends/sdl/SdlKeys.h"
#include "frontends/sdl/SdlSpeaker.h"
#include "frontends/sdl/SdlWindow.h"
#include "frontends/sdl/X11Wakeups.h"

namespace trimensa {
namespace {

constexpr Uint64 titleNoticeMs = 3000;
constexpr Uint64 farewellMs = 500;  // how long End program's message stays before the window goes
constexpr Uint64 never = UINT64_MAX;

// Whether a stretch of event handling ends with the first key delivered or only at its deadline.
enum class Until { deadline, keyDelivered };

SdlWindow::Mark WindowMark(const Console& console) {
    const CursorMark mark = CursorMarkOf(console);
    return {{mark.x, mark.y, mark.width, mark.height}, mark.colour};
}

class SdlHost final : public Host {
  public:
    SdlHost(std::unique_ptr<SdlWindow> window, Muted muted)
        : window_(std::move(window)),
          events_(window_->sdlWindow()),
          speaker_(std::make_unique<SdlSpeaker>(muted)) {
        SDL_StartTextInput();
    }

    ~SdlHost() override {
        close();
        SDL_Quit();
    }

    void waitForInput(Console& console) override {
        serve(console, never, Until::keyDelivered);
        keyDelivered_ = false;
        endIfClosed();
    }

    // Called (and the clock read) only at some of the dispatch points (FramePacing::noticeTaken).
    void takeNotice(Console& console) override {
        FramePacing::noticeTaken(console);
        const Uint64 now = SDL_GetTicks64();
        if (pacing_.readDue(Ms(now))) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                handle(console, event);
            speaker_->takeFrom(console.speaker());
        }
        showWhileRunning(console, now);
        endIfClosed();
    }

    void pause(Console& console, int milliseconds) override {
        serve(console, SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0)),
              Until::deadline);
        endIfClosed();
    }

    // Cheap unless a frame is due; a closed window is noticed at the next wait. Only a drawing
    // meant to be watched (the title) waits for frames; the view is drawn at full speed.
    void drawn(Console& console) override {
        if (window_ == nullptr)
            return;
        if (console.drawingPace() == DrawingPace::visible) {
            if (pacing_.lineDrawn())
                serve(console, static_cast<Uint64>(pacing_.nextFrameAt()), Until::deadline);
            return;
        }
        if (pacing_.clockDue())
            showWhileRunning(console, SDL_GetTicks64());
    }

    // The window keeps the run's last words: after End program its message for a moment; after
    // a report or a break the final screen until a key or a close, with the status in the title.
    // The screen is printed too, for whoever started the program from a terminal.
    void finish(Console& console, int exitStatus) override {
        if (exitStatus != 0) {
            std::fputs(ScreenText(console.textScreen(), BlankRows::kept).c_str(), stdout);
            std::fflush(stdout);
        }
        if (window_ != nullptr && !closed_) {
            if (exitStatus == 0) {
                showFinal(console, SDL_GetTicks64() + farewellMs, Dismissal::closeOnly);
            } else {
                // ASCII: the program runs in the C locale, where X carries no other title.
                const std::string title = std::string(SdlWindow::title) + " - ended (status " +
                                          std::to_string(exitStatus) +
                                          "): press any key or close the window";
                setTitle(title);
                showFinal(console, never, Dismissal::keyOrClose);
            }
        }
        close();
    }

  private:
    void close() {
        speaker_.reset();
        window_.reset();
    }

    enum class Dismissal { closeOnly, keyOrClose };

    // Shows the final screen, without a cursor, until the deadline, the window is closed or (if
    // asked) a key other than a modifier is pressed; the window's own commands still work.
    void showFinal(Console& console, Uint64 deadline, Dismissal dismissal) {
        window_->show(console, std::nullopt);
        for (;;) {
            speaker_->takeFrom(console.speaker());
            const Uint64 now = SDL_GetTicks64();
            resetTitleWhenDue(now);
            if (now >= deadline)
                return;
            const Uint64 wake = std::min(deadline, titleResetMs_);
            SDL_Event event;
            if (!SDL_WaitEventTimeout(
                    &event,
                    wake == never ? -1 : static_cast<int>(std::min<Uint64>(wake - now, INT_MAX))))
                continue;
            switch (event.type) {
                case SDL_QUIT:
                    closed_ = true;
                    return;
                case SDL_WINDOWEVENT:
                    windowEvent(event.window);
                    break;
                case SDL_KEYDOWN: {
                    if (event.key.repeat != 0 || IsModifier(event.key.keysym.sym))
                        break;
                    const KeyDownMeaning meaning = MeaningOfKeyDown(event.key.keysym);
                    if (meaning.command != WindowCommand::none) {
                        obey(console, meaning.command);
                        window_->show(console, std::nullopt);
                    } else if (dismissal == Dismissal::keyOrClose) {
                        return;
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }

    static bool IsModifier(SDL_Keycode key) {
        switch (key) {
            case SDLK_LSHIFT:
            case SDLK_RSHIFT:
            case SDLK_LCTRL:
            case SDLK_RCTRL:
            case SDLK_LALT:
            case SDLK_RALT:
            case SDLK_LGUI:
            case SDLK_RGUI:
            case SDLK_MODE:
            case SDLK_CAPSLOCK:
            case SDLK_NUMLOCKCLEAR:
            case SDLK_SCROLLLOCK:
                return true;
            default:
                return false;
        }
    }

    // The title the window goes back to after a notice such as F12's.
    void setTitle(std::string title) {
        title_ = std::move(title);
        window_->setTitle(title_.c_str());
        titleResetMs_ = never;
    }

    void resetTitleWhenDue(Uint64 now) {
        if (now < titleResetMs_)
            return;
        window_->setTitle(title_.c_str());
        titleResetMs_ = never;
    }

    void endIfClosed() const {
        if (closed_)
            throw ProgramEnd{0};
    }

    // The pacing's times are this clock's milliseconds.
    static double Ms(Uint64 ticks) { return static_cast<double>(ticks); }

    void showWhileRunning(const Console& console, Uint64 now) {
        if (pacing_.changed(console) && pacing_.frameDueWhileRunning(Ms(now)))
            show(console, now);
    }

    // Handles events, sounds, timers and showing until the deadline, or the first key.
    void serve(Console& console, Uint64 deadline, Until until) {
        for (;;) {
            // A wait takes one key at a time, so typing ahead never overflows the key buffer.
            SDL_Event event;
            while (!(until == Until::keyDelivered && keyDelivered_) && events_.take(event)) {
                handle(console, event);
            }
            speaker_->takeFrom(console.speaker());
            const Uint64 now = SDL_GetTicks64();
            resetTitleWhenDue(now);
            switch (pacing_.dueAtWait(console, Ms(now), FramePacing::FirstFrame::paced)) {
                case FramePacing::Showing::frame:
                    show(console, now);
                    break;
                case FramePacing::Showing::blink:
                    blink(console, now);
                    break;
                case FramePacing::Showing::nothing:
                    break;
            }
            if (closed_ || now >= deadline || (until == Until::keyDelivered && keyDelivered_)) {
                pacing_.wentOn(Ms(SDL_GetTicks64()));
                return;
            }
            const Uint64 wake = std::min(deadline, nextTimer(console, now));
            const int timeoutMs =
                wake == never ? -1 : static_cast<int>(std::min<Uint64>(wake - now, INT_MAX));
            events_.wait(timeoutMs);
        }
    }

    // The earliest moment something must happen without an event.
    Uint64 nextTimer(const Console& console, Uint64 now) const {
        Uint64 wake = titleResetMs_;
        const double due = pacing_.nextDue(console, Ms(now));
        if (due < Ms(wake))
            wake = static_cast<Uint64>(due);
        return wake;
    }

    std::optional<SdlWindow::Mark> markAt(const Console& console, Uint64 now) const {
        return pacing_.cursorShown(console, Ms(now)) ? std::optional(WindowMark(console))
                                                     : std::nullopt;
    }

    void show(const Console& console, Uint64 now) {
        window_->show(console, markAt(console, now));
        pacing_.shown(console, pacing_.cursorShown(console, Ms(now)), Ms(now));
        pacing_.frameEnded(Ms(SDL_GetTicks64()));
    }

    // Only the cursor's cell changes.
    void blink(const Console& console, Uint64 now) {
        window_->showMark(markAt(console, now));
        pacing_.blinked(pacing_.cursorShown(console, Ms(now)));
    }

    // The window kept at its least size, and its picture sent again where it may have lost it.
    void windowEvent(const SDL_WindowEvent& event) {
        window_->keepMinimumSize();
        switch (event.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                window_->refresh();
                break;
            default:
                break;
        }
    }

    void handle(Console& console, const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                windowEvent(event.window);
                break;
            case SDL_TEXTINPUT: {
                const TypedKeys typed = KeysOfTextInput(event.text.text);
                for (int i = 0; i < typed.count; ++i)
                    press(console, typed.keys[i]);
                break;
            }
            case SDL_KEYDOWN: {
                const KeyDownMeaning meaning = MeaningOfKeyDown(event.key.keysym, TextFollowing());
                if (meaning.key)
                    press(console, *meaning.key);
                if (event.key.repeat == 0)
                    obey(console, meaning.command);
                break;
            }
            default:
                break;
        }
    }

    static TextFollows TextFollowing() {
        SDL_Event next;
        const bool text =
            SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT;
        return text ? TextFollows::yes : TextFollows::no;
    }

    void press(Console& console, KeyPress key) {
        console.pressKey(key);
        keyDelivered_ = true;
        pacing_.keyPressed(Ms(SDL_GetTicks64()));
    }

    void obey(const Console& console, WindowCommand command) {
        switch (command) {
            case WindowCommand::none:
                break;
            case WindowCommand::toggleFullScreen:
                window_->toggleFullScreen();
                break;
            case WindowCommand::screenshot: {
                std::error_code error;
                std::filesystem::path folder = std::filesystem::current_path(error);
                if (error)
                    folder = ".";
                const auto file = SaveScreenshot(console, folder);
                const std::string title = std::string(SdlWindow::title) + " - " +
                                          (file ? "screenshot saved as " + file->string()
                                                : std::string("screenshot not saved"));
                window_->setTitle(title.c_str());
                titleResetMs_ = SDL_GetTicks64() + titleNoticeMs;
                break;
            }
        }
    }

    std::unique_ptr<SdlWindow> window_;
    EventWait events_;
    std::unique_ptr<SdlSpeaker> speaker_;
    FramePacing pacing_;
    Uint64 titleResetMs_ = never;
    std::string title_ = SdlWindow::title;
    bool keyDelivered_ = false;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<Host> OpenSdlFrontEnd(const FrontEndOptions& options) {
    // Only a display a person sees counts. With no X or Wayland display named (over SSH, in a
    // console) SDL would settle for a driver that shows nothing or would take over the console;
    // the terminal is the better place then. A driver asked for by name is always tried.
    const bool driverAsked = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverAsked && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr)
        return nullptr;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Before SDL's X11 driver starts: it keeps the handler it finds and puts it back before it
    // closes its connections, which is when the error is reported.
    ForgiveWakeupsToClosedWindows();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return nullptr;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        SDL_Quit();
        return nullptr;
    }
    // X11 shows a window's surface through shared memory; without this SDL goes through an
    // OpenGL texture, which without a graphics card costs far more CPU (and memory) a frame.
    // Other drivers keep SDL's choice: some have no surface of their own.
    if (driver == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto window = SdlWindow::Open();
    if (window == nullptr) {
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlHost>(std::move(window), options.mute ? Muted::yes : Muted::no);
}

}  // namespace trimensa
