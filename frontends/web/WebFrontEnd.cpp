// The page's front end. The JavaScript side (page/trimensa-page.js) holds the canvas, the key
// events in arrival order, the audio and the storage; the functions below are its doors. A wait
// awaits a promise that the next key event resolves (or the cursor's next blink while a line is
// typed), so an idle program asks nothing of the browser.

#include "frontends/web/WebFrontEnd.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/CursorMark.h"
#include "console/FramePacing.h"
#include "console/ScreenImage.h"
#include "console/ScreenRows.h"
#include "console/ScreenText.h"
#include "frontends/web/WebKeys.h"

// clang-format off
// Reads the drives' files from storage into the folder (returns once they are read); a line for
// the page when the browser keeps nothing.
EM_ASYNC_JS(void, trimensa_mount_drives, (const char* name), {
    const folder = UTF8ToString(name);
    const line = await TrimensaDrives.mount(FS, folder);
    for (const drive of ["A", "B", "C", "D"])
        FS.mkdirTree(folder + "/" + drive);
    TrimensaPage.usesDrives(folder, line);
});
EM_ASYNC_JS(int, trimensa_store_file, (const char* from, const char* to), {
    const failure = await TrimensaDrives.store(UTF8ToString(from), UTF8ToString(to));
    if (failure === 0)
        TrimensaPage.drivesChanged();
    return failure;
});
EM_ASYNC_JS(void, trimensa_unstore_file, (const char* file), {
    await TrimensaDrives.unstore(UTF8ToString(file));
    TrimensaPage.drivesChanged();
});
EM_ASYNC_JS(void, trimensa_refresh_entry, (const char* entry), {
    await TrimensaDrives.refresh(UTF8ToString(entry));
});
EM_JS(void, trimensa_storage_reason, (char* buffer, int size), {
    stringToUTF8(TrimensaDrives.failureReason(), buffer, size);
});
// The oldest key event not yet taken: its key name into the buffer; 0 when there is none, else 1
// with 2 for Ctrl and 4 for Alt added.
EM_JS(int, trimensa_take_key, (char* buffer, int size), {
    const event = TrimensaPage.takeKey();
    if (!event)
        return 0;
    stringToUTF8(event.key, buffer, size);
    return 1 | (event.ctrl ? 2 : 0) | (event.alt ? 4 : 0);
});
// Resolves with the next key event, or after the time given (never, below zero).
EM_ASYNC_JS(void, trimensa_wait_event, (int timeoutMs), {
    await TrimensaPage.waitEvent(timeoutMs);
});
// The screen's picture in RGBA, of which the rectangle of rows [top, bottom) and columns
// [left, right) has changed since the last showing.
EM_JS(void, trimensa_show,
      (const std::uint8_t* rgba, int width, int height, int top, int bottom, int left, int right), {
    TrimensaPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                      {top, bottom, left, right});
});
EM_JS(void, trimensa_mark, (int shown, int x, int y, int width, int height, int r, int g, int b), {
    TrimensaPage.mark(shown ? {x, y, width, height, colour: [r, g, b]} : null);
});
EM_JS(void, trimensa_sound, (double hertz, double ticks), {
    TrimensaPage.sound(hertz, ticks);
});
// The text grid as lines (blank rows within it kept), with the cursor's row, for screen readers.
EM_JS(void, trimensa_mirror, (const char* rows, int cursorRow, int graphics), {
    TrimensaPage.mirror(UTF8ToString(rows), cursorRow, graphics !== 0);
});
EM_JS(void, trimensa_status, (const char* place, const char* picture), {
    TrimensaPage.status(UTF8ToString(place), UTF8ToString(picture));
});
EM_JS(void, trimensa_run_ended, (int status), {
    TrimensaPage.runEnded(status);
});
// The oldest file opened in the page and not yet taken: its size in bytes, or -1 when none waits.
EM_JS(int, trimensa_upload_length, (), {
    return TrimensaPage.nextUpload() ? TrimensaPage.nextUpload().bytes.length : -1;
});
EM_JS(void, trimensa_take_upload, (char* name, int nameSize, char* bytes, double* size), {
    const upload = TrimensaPage.nextUpload();
    stringToUTF8(upload.name, name, nameSize);
    HEAPU8.set(upload.bytes, bytes);
    HEAPF64[size >> 3] = upload.size;
});
EM_JS(void, trimensa_upload_done, (const char* line), {
    TrimensaPage.uploadDone(UTF8ToString(line));
});
// The oldest of the page's requests not yet served: 1 with the sizes of its text and bytes, or 0.
EM_JS(int, trimensa_request_sizes, (int* textSize, int* bytesSize), {
    const request = TrimensaPage.nextRequest();
    if (!request)
        return 0;
    HEAP32[textSize >> 2] = request.text.length;
    HEAP32[bytesSize >> 2] = request.bytes.length;
    return 1;
});
EM_JS(void, trimensa_take_request, (char* kind, int kindSize, char* text, char* bytes), {
    const request = TrimensaPage.nextRequest();
    stringToUTF8(request.kind, kind, kindSize);
    HEAPU8.set(request.text, text);
    HEAPU8.set(request.bytes, bytes);
});
EM_JS(void, trimensa_request_done, (const char* answer, int size), {
    TrimensaPage.requestDone(HEAPU8.slice(answer, answer + size));
});
// How far the keys being played are: 0 playing, 1 all played, 2 stopped by a key.
EM_JS(void, trimensa_playing, (int done, int total, int state), {
    TrimensaPage.playing(done, total, ["playing", "played", "stopped"][state]);
});
// clang-format on

namespace trimensa {
namespace {

UploadHandler& Uploads() {
    static UploadHandler handler;
    return handler;
}

StatusSource& Status() {
    static StatusSource source;
    return source;
}

RequestHandler& Requests() {
    static RequestHandler handler;
    return handler;
}

// Keys being played: a person can read each screen before the next key, a little longer after a
// named key (Enter, a function key) than within a typed word.
constexpr double firstPlayedKeyMs = 400;
constexpr double afterPlayedCharacterMs = 120;
constexpr double afterPlayedNamedKeyMs = 350;

struct Playback {
    std::vector<PlayedKey> keys;
    std::size_t next = 0;
    double dueAt = 0;  // when the next key may be pressed, in the page's clock
    bool protectDrives = true;
    bool playing() const { return next < keys.size(); }
};

Playback& Played() {
    static Playback playback;
    return playback;
}

void TellPlayback(int state) {
    const Playback& playback = Played();
    trimensa_playing(static_cast<int>(playback.next), static_cast<int>(playback.keys.size()),
                     state);
}

// A key of the person's own ends the playing, and does nothing else.
bool StopPlaying() {
    Playback& playback = Played();
    if (!playback.playing())
        return false;
    TellPlayback(2);
    playback = Playback{};
    return true;
}

enum class Until { allDelivered, keyDelivered };

class WebHost final : public Host {
  public:
    WebHost() : rgba_(ScreenImage::textWidth * ScreenImage::textHeight) {}

    void waitForInput(Console& console) override {
        for (;;) {
            playSounds(console);
            serveUploads();
            serveRequests();
            if (deliver(console, Until::keyDelivered) || playNext(console, false)) {
                pacing_.wentOn(emscripten_get_now());
                return;
            }
            refresh(console);
            describe(console);
            trimensa_wait_event(waitTimeout(console));
        }
    }

    // Lets the browser in about once a frame, once the program has run a whole frame's time
    // since its last wait: it shows the picture (if it changed) and hands over key events. The
    // page is asked for keys and the clock read only at some of the dispatch points
    // (FramePacing::noticeTaken).
    void takeNotice(Console& console) override {
        FramePacing::noticeTaken(console);
        deliver(console, Until::allDelivered);
        playNext(console, true);
        playSounds(console);
        if (pacing_.frameDueWhileRunning(emscripten_get_now())) {
            refresh(console);
            emscripten_sleep(0);
            pacing_.frameEnded(emscripten_get_now());
            deliver(console, Until::allDelivered);
        }
    }

    void pause(Console& console, int milliseconds) override {
        const double deadline = emscripten_get_now() + std::max(milliseconds, 0);
        for (;;) {
            deliver(console, Until::allDelivered);
            playSounds(console);
            serveUploads();
            serveRequests();
            refresh(console);
            const double left = deadline - emscripten_get_now();
            if (left <= 0) {
                pacing_.wentOn(emscripten_get_now());
                return;
            }
            trimensa_wait_event(static_cast<int>(left + 0.999));
        }
    }

    // Only a drawing meant to be watched (the title) waits for frames: two lines to a frame.
    void drawn(Console& console) override {
        if (console.drawingPace() != DrawingPace::visible || !pacing_.lineDrawn())
            return;
        // The frame is shown at its time, as the window shows it: shown first and waited for
        // after, the wait would be reckoned from the frame before and every other one skipped.
        const double wait = pacing_.nextFrameAt() - emscripten_get_now();
        emscripten_sleep(static_cast<unsigned>(std::max(wait, 0.0)));
        refresh(console);
        deliver(console, Until::allDelivered);
    }

    // The last screen stays; files can still be opened onto the drives until the page is left
    // or run again, so this never returns.
    void finish(Console& console, int exitStatus) override {
        playSounds(console);
        show(console, false);
        describe(console);
        StopPlaying();
        trimensa_run_ended(exitStatus);
        for (;;) {
            serveUploads();
            serveRequests();
            trimensa_wait_event(-1);
        }
    }

  private:
    // Files opened in the page are put on the drives here, on the program's own flow between
    // its steps: writing a file waits for the browser's storage, which only this flow may do.
    void serveUploads() {
        for (int length = trimensa_upload_length(); length >= 0;
             length = trimensa_upload_length()) {
            std::string bytes(static_cast<std::size_t>(length), '\0');
            std::array<char, 1024> name{};
            double size = 0;
            trimensa_take_upload(name.data(), static_cast<int>(name.size()), bytes.data(), &size);
            const UploadHandler& handler = Uploads();
            const std::string line = handler ? handler(name.data(), bytes, size)
                                             : std::string("files cannot be opened now");
            trimensa_upload_done(line.c_str());
        }
    }

    // The page's requests, answered on the program's flow like files opened in the page.
    void serveRequests() {
        int textSize = 0;
        int bytesSize = 0;
        while (trimensa_request_sizes(&textSize, &bytesSize) != 0) {
            std::array<char, 32> kind{};
            std::string text(static_cast<std::size_t>(textSize), '\0');
            std::string bytes(static_cast<std::size_t>(bytesSize), '\0');
            trimensa_take_request(kind.data(), static_cast<int>(kind.size()), text.data(),
                                  bytes.data());
            const RequestHandler& handler = Requests();
            const std::string answer =
                handler ? handler(kind.data(), text, bytes) : std::string("not now");
            trimensa_request_done(answer.data(), static_cast<int>(answer.size()));
        }
    }

    // Presses the next of the keys being played when it is due: at a wait once its moment has
    // come, at any notice when it is marked `now`.
    bool playNext(Console& console, bool noticeOnly) {
        Playback& playback = Played();
        if (!playback.playing())
            return false;
        const PlayedKey& next = playback.keys[playback.next];
        const double now = emscripten_get_now();
        if (noticeOnly ? !next.now : (!next.now && now < playback.dueAt))
            return false;
        console.pressKey(next.key);
        pacing_.keyPressed(now);
        ++playback.next;
        const bool named = next.key.character < ' ';  // a special key, Enter, Esc, Backspace
        playback.dueAt = now + (named ? afterPlayedNamedKeyMs : afterPlayedCharacterMs);
        TellPlayback(playback.playing() ? 0 : 1);
        if (!playback.playing())
            playback = Playback{};
        return true;
    }

    // A wait ends at the cursor's next blink while a line is typed, and when the next key being
    // played is due; else only with an event of the page.
    int waitTimeout(const Console& console) const {
        int timeout = console.typingLine() ? untilBlink() : -1;
        const Playback& playback = Played();
        if (playback.playing()) {
            const int due =
                static_cast<int>(std::max(playback.dueAt - emscripten_get_now(), 0.0)) + 1;
            timeout = timeout < 0 ? due : std::min(timeout, due);
        }
        return timeout;
    }

    // The screen's text and where the program is, told to the page at a wait once they have
    // changed: never while a view is drawn.
    void describe(const Console& console) {
        if (console.changes() == described_)
            return;
        described_ = console.changes();
        const std::string rows = ScreenText(console.textScreen(), BlankRows::kept);
        trimensa_mirror(rows.c_str(), console.cursorRow(),
                        console.mode() == ScreenMode::graphics ? 1 : 0);
        if (const StatusSource& source = Status()) {
            std::string place;
            std::string picture;
            source(place, picture);
            trimensa_status(place.c_str(), picture.c_str());
        }
    }

    // Hands the key events waiting in the page to the Console: one, or all of them.
    bool deliver(Console& console, Until until) {
        bool delivered = false;
        std::array<char, 64> name{};
        while (!(until == Until::keyDelivered && delivered)) {
            const int flags = trimensa_take_key(name.data(), static_cast<int>(name.size()));
            if (flags == 0)
                break;
            const BrowserKeyMeaning meaning =
                MeaningOfBrowserKey({name.data(), (flags & 2) != 0, (flags & 4) != 0});
            if (!meaning.key || StopPlaying())
                continue;
            console.pressKey(*meaning.key);
            delivered = true;
            pacing_.keyPressed(emscripten_get_now());  // the cursor stays lit while typing
        }
        return delivered;
    }

    void playSounds(Console& console) {
        if (!console.speaker().hasSounds())
            return;
        for (const Sound& sound : console.speaker().takeSounds())
            trimensa_sound(sound.hertz, sound.ticks);
    }

    // A wait's timeout, in whole milliseconds just past the blink's turn.
    int untilBlink() const {
        return static_cast<int>(pacing_.untilBlink(emscripten_get_now())) + 1;
    }

    // The whole picture as soon as the Console's change count has moved, else only the cursor's
    // blink.
    void refresh(const Console& console) {
        const double now = emscripten_get_now();
        const bool cursor = pacing_.cursorShown(console, now);
        switch (pacing_.dueAtWait(console, now, FramePacing::FirstFrame::atOnce)) {
            case FramePacing::Showing::frame:
                show(console, cursor);
                break;
            case FramePacing::Showing::blink:
                mark(console, cursor);
                break;
            case FramePacing::Showing::nothing:
                break;
        }
    }

    // Only the parts of rows that changed are written into the canvas's picture, straight from
    // the screen's palette indices, and only the rectangle around them is painted.
    void show(const Console& console, bool cursor) {
        rows_.take(console);
        std::array<std::uint32_t, 16> colours{};
        for (int c = 0; c < rows_.colours(); ++c) {
            const Rgb rgb = rows_.palette()[c];
            const std::array<std::uint8_t, 4> bytes{rgb.r, rgb.g, rgb.b, 255};
            std::memcpy(&colours[c], bytes.data(), 4);
        }
        const int width = rows_.width();
        for (int y = rows_.firstChanged(); y < rows_.endChanged(); ++y) {
            if (!rows_.changed(y))
                continue;
            const std::uint8_t* indices = rows_.row(y);
            std::uint32_t* out = rgba_.data() + y * width;
            rows_.eachChangedRun(y, [&](int left, int right) {
                for (int x = left; x < right; ++x)
                    out[x] = colours[indices[x]];
            });
        }
        trimensa_show(reinterpret_cast<const std::uint8_t*>(rgba_.data()), width, rows_.height(),
                      rows_.firstChanged(), rows_.endChanged(), rows_.leftChanged(),
                      rows_.rightChanged());
        mark(console, cursor);
        pacing_.shown(console, cursor, emscripten_get_now());
    }

    void mark(const Console& console, bool cursor) {
        const CursorMark m = CursorMarkOf(console);
        trimensa_mark(cursor ? 1 : 0, m.x, m.y, m.width, m.height, m.colour.r, m.colour.g,
                      m.colour.b);
        pacing_.blinked(cursor);
    }

    ScreenRows rows_;                  // the screen shown
    std::vector<std::uint32_t> rgba_;  // its picture, a pixel's bytes red, green, blue, 255
    FramePacing pacing_;               // a frame ends when the browser has had its turn after it
    std::uint64_t described_ = ~std::uint64_t{0};  // the screen's change count last described
};

// The drives' storage is the browser's, reached on the program's flow, which waits for it.
class BrowserDriveStorage final : public DriveStorage {
  public:
    int store(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return trimensa_store_file(from.c_str(), to.c_str());
    }
    void unstore(const std::filesystem::path& file) noexcept override {
        trimensa_unstore_file(file.c_str());
    }
    void refresh(const std::filesystem::path& entry) override {
        trimensa_refresh_entry(entry.c_str());
    }
    std::string failureReason() const override {
        std::array<char, 256> reason{};
        trimensa_storage_reason(reason.data(), static_cast<int>(reason.size()));
        return reason.data();
    }
};

}  // namespace

void MountPageDrives() {
    trimensa_mount_drives(pageDrivesFolder);
}

DriveStorage& PageDriveStorage() {
    static BrowserDriveStorage storage;
    return storage;
}

void SetUploadHandler(UploadHandler handler) {
    Uploads() = std::move(handler);
}

void SetStatusSource(StatusSource source) {
    Status() = std::move(source);
}

void SetRequestHandler(RequestHandler handler) {
    Requests() = std::move(handler);
}

void PlayKeys(std::vector<PlayedKey> keys, bool protectDrives) {
    StopPlaying();
    Played() = {std::move(keys), 0, emscripten_get_now() + firstPlayedKeyMs, protectDrives};
    TellPlayback(Played().playing() ? 0 : 1);
}

bool PlayedKeysProtectDrives() {
    return Played().playing() && Played().protectDrives;
}

std::unique_ptr<Host> OpenWebFrontEnd(const FrontEndOptions&) {
    return std::make_unique<WebHost>();
}

}  // namespace trimensa

// The page's calls into the program, between its waits.
extern "C" {

// What the page does with a key event: 0 nothing (the browser keeps it), 1 a key for the
// program, 2 a screenshot, 3 full screen.
EMSCRIPTEN_KEEPALIVE int trimensa_key_meaning(const char* key, int flags) {
    using trimensa::PageCommand;
    const auto meaning = trimensa::MeaningOfBrowserKey({key, (flags & 2) != 0, (flags & 4) != 0});
    if (meaning.key)
        return 1;
    switch (meaning.command) {
        case PageCommand::screenshot:
            return 2;
        case PageCommand::toggleFullScreen:
            return 3;
        case PageCommand::none:
            break;
    }
    return 0;
}
}
