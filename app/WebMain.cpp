// The program as a web page: the drives in the browser's storage (A to C, and D only when it
// holds files, else a drive without a disk as on the desktop), the help files and samples in
// the data folder packed with the page, files opened in the page put on drive A.
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "app/DataFolder.h"
#include "app/PageStatus.h"
#include "app/PageUpload.h"
#include "console/ExitError.h"
#include "frontends/web/PersistingFileSystem.h"
#include "frontends/web/WebFrontEnd.h"
#include "shell/Shell.h"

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
    map.fileSystem = &files;
    // Files can be opened in the page also after the run has ended: the handler owns its layer.
    std::shared_ptr<FileSystem> uploads =
        std::make_shared<PersistingFileSystem>(NewHostFileSystem(), PageDriveStorage(), drives);
    SetUploadHandler([drives, uploads](std::string_view name, std::string_view bytes, double size) {
        try {
            return PutUploadOnDrive(name, bytes, static_cast<std::size_t>(size), drives / "A", 'A',
                                    *uploads);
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
    const int status = RunProgramToEnd(*program);
    host->finish(*console, status);  // keeps the last screen and takes files: never returns
    return status;
}

}  // namespace
}  // namespace trimensa

int main() {
    return trimensa::RunPage();
}
