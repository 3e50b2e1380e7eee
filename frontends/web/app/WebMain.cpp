// The program as a web page: the drives in the browser's storage (A to C, and D only when it
// holds files, else a drive without a disk as on the desktop), the help files and samples in
// the data folder packed with the page, files opened in the page put on drive C (the current
// drive, where Load finds them by their name alone), the figure in memory sent on in a link and a
// link's figure put on drive C, a link's keys played.
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/DataFolder.h"
#include "frontends/script/KeyScript.h"
#include "frontends/web/PersistingFileSystem.h"
#include "frontends/web/WebFrontEnd.h"
#include "frontends/web/app/PageImportChoices.h"
#include "frontends/web/app/PageMeasure.h"
#include "frontends/web/app/PageShare.h"
#include "frontends/web/app/PageStatus.h"
#include "frontends/web/app/PageUpload.h"
#include "shell/Shell.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

bool HoldsFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error))
            return true;
    }
    return false;
}

// The keys of a key script, its snapshots left out: a page has nowhere to write them.
std::vector<PlayedKey> KeysToPlay(std::string_view script) {
    std::vector<PlayedKey> keys;
    for (const ScriptItem& item : ParseKeyScript(script)) {
        if (item.kind == ScriptItem::Kind::key)
            keys.push_back({item.key, item.now});
    }
    return keys;
}

SharedFigureChoice ChoiceNamed(std::string_view word) {
    if (word == "replace")
        return SharedFigureChoice::replace;
    if (word == "keep")
        return SharedFigureChoice::keepBoth;
    return SharedFigureChoice::ask;
}

// The page's requests: "figure" (answered with the name Load takes, a line end and the figure
// file, or nothing when there is no figure), "put-figure" (the text is the name, a line end and
// ask, replace or keep; answered "stored NAME", "there NAME", "differs NAME" or "refused LINE"),
// "put-import" (the text is the model's name, a line end and the line that reports its import,
// the bytes its figure file from the page's import worker; answered with the page's line),
// "play" (a key script, played with the drives write-protected; "play-writing": they may be
// written; answered with nothing, or the line that says why it cannot be played) and "measure"
// (what the Measure field holds; answered as PageMeasure says).
std::string AnswerRequest(const Program& program, const std::filesystem::path& driveC,
                          FileSystem& files, std::string_view kind, std::string_view text,
                          std::string_view bytes) {
    try {
        if (kind == "figure") {
            const auto shared = FigureToShare(program);
            return shared ? Concat({shared->name, "\n", shared->bytes}) : "";
        }
        if (kind == "put-figure") {
            const auto end = text.find('\n');
            const SharedFigurePut put = PutSharedFigure(
                text.substr(0, end), bytes,
                ChoiceNamed(end == text.npos ? "" : text.substr(end + 1)), driveC, files);
            switch (put.outcome) {
                case SharedFigurePut::Outcome::stored:
                    return "stored " + put.name;
                case SharedFigurePut::Outcome::alreadyThere:
                    return "there " + put.name;
                case SharedFigurePut::Outcome::differs:
                    return "differs " + put.name;
            }
        }
        if (kind == "put-import") {
            const auto end = text.find('\n');
            return PutImportedOnDrive(text.substr(0, end),
                                      {std::string(bytes), std::string(text.substr(end + 1))},
                                      driveC, 'C', files);
        }
        if (kind == "measure")
            return PageMeasure(program, text);
        if (kind == "play" || kind == "play-writing") {
            PlayKeys(KeysToPlay(text), kind == "play");
            return "";
        }
    } catch (const ExitError& refused) {
        return kind == "put-figure" ? "refused " + refused.message : refused.message;
    }
    return "the page asked what the program does not know";
}

int RunPage() {
    // The page's C library starts with a mask of 0777, which would leave every file a save makes
    // with no rights at all: unreadable to the page's downloads and write-protected to the next
    // save. The mask a desktop session has instead.
    ::umask(022);
    MountPageDrives();
    const std::filesystem::path drives(pageDrivesFolder);
    DriveMap map;
    for (int drive = 0; drive < 4; ++drive) {
        const auto folder = drives / std::string(1, static_cast<char>('A' + drive));
        if (drive < 3 || HoldsFiles(folder))
            map.folders[drive] = folder;
    }
    map.dataFolder = FindDataFolder();
    PersistingFileSystem files(NewHostFileSystem(), PageDriveStorage(), drives);
    files.guardWrites(PlayedKeysProtectDrives);
    map.fileSystem = &files;
    // Files can be opened in the page also after the run has ended: the handler owns its layer.
    // Figure files come here; models come imported by the page's worker, as requests, so the
    // program is built without the importer.
    std::shared_ptr<FileSystem> uploads =
        std::make_shared<PersistingFileSystem>(NewHostFileSystem(), PageDriveStorage(), drives);
    SetUploadHandler([drives, uploads](std::string_view sent, std::string_view bytes, double size) {
        const PageUploadName upload = SplitUploadName(sent);
        try {
            return PutFigureOnDrive(upload.name, bytes, static_cast<std::size_t>(size),
                                    drives / "C", 'C', *uploads);
        } catch (const ExitError& refused) {
            return refused.message;
        }
    });

    const std::unique_ptr<Host> host = OpenWebFrontEnd({});
    auto console = std::make_unique<Console>(map);
    console->attach(*host);
    auto program = std::make_unique<Program>(*console);
    SetStatusSource([&program = *program](std::string& place, std::string& picture) {
        place = PagePlace(program);
        picture = PictureDescription(program);
    });
    std::shared_ptr<FileSystem> shared =
        std::make_shared<PersistingFileSystem>(NewHostFileSystem(), PageDriveStorage(), drives);
    SetRequestHandler([&program = *program, driveC = drives / "C", shared](
                          std::string_view kind, std::string_view text, std::string_view bytes) {
        return AnswerRequest(program, driveC, *shared, kind, text, bytes);
    });
    const int status = RunProgramToEnd(*program);
    host->finish(*console, status);  // keeps the last screen and takes files: never returns
    return status;
}

}  // namespace
}  // namespace trimensa

int main() {
    return trimensa::RunPage();
}
