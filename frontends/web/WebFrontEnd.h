#pragma once
// The page's front end: the screen on a canvas, the keys of the page, the speaker in WebAudio,
// the drives in the browser's lasting storage, and real time. The program runs on the page's
// one thread; whenever it waits or pauses it yields to the browser (no busy loop), and a wait
// ends with the next key event.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/Host.h"
#include "console/Keys.h"
#include "frontends/web/PersistingFileSystem.h"

namespace trimensa {

// The drives' folders in the page: A to D, kept in the browser's storage.
inline constexpr const char* pageDrivesFolder = "/drives";

// Reads what the drives' storage holds into pageDrivesFolder; returns once it has been read.
void MountPageDrives();
// The drives' lasting storage in the browser, shared by the page's tabs.
DriveStorage& PageDriveStorage();

// A file a person opened in the page or dropped on it: its name, its first bytes (no more than
// the largest file a drive takes, and one) and its whole size. Returns the line the page shows.
// Called on the program's flow at its waits (and after its end), never while it draws.
using UploadHandler =
    std::function<std::string(std::string_view name, std::string_view bytes, double size)>;
void SetUploadHandler(UploadHandler handler);

// Where the program is ("menu", "view", ...) and the graphics screen in one line of words (empty
// on the text screen), for the page around the screen. Asked at the program's waits, whenever
// the screen has changed since the last time.
using StatusSource = std::function<void(std::string& place, std::string& picture)>;
void SetStatusSource(StatusSource source);

// What the page asks of the program (the figure to share, a shared figure to put on a drive, a
// link's keys to play): a kind, a text and bytes, answered with a line. Served on the program's
// flow at its waits, as files opened in the page are.
using RequestHandler = std::function<std::string(std::string_view kind, std::string_view text,
                                                 std::string_view bytes)>;
void SetRequestHandler(RequestHandler handler);

// Keys played as if typed, for a link's demonstration: one at each wait, a moment after the one
// before (one marked `now` at the very next moment the program takes notice of keys), until a
// key of the person's own stops them; that key does nothing else.
struct PlayedKey {
    KeyPress key;
    bool now = false;
};
// With `protectDrives`, the drives are write-protected until the keys are played or stopped.
void PlayKeys(std::vector<PlayedKey> keys, bool protectDrives);
// Whether keys are playing that may not write to the drives.
bool PlayedKeysProtectDrives();

std::unique_ptr<Host> OpenWebFrontEnd(const FrontEndOptions& options);

}  // namespace trimensa
