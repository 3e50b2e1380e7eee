// The drive layer over a FileSystem. A written file goes to a temporary file beside its target
// and replaces the target only once it is complete, so a failed save never costs the old file.
#include "console/Drives.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "console/DosName.h"
#include "console/Failure.h"
#include "console/FileInput.h"

namespace trimensa {
namespace {

// An index into the map's folders, counted from A as 0. Names without a drive go here, and it is
// the one drive that may fall back to the data folder.
constexpr int currentDrive = 2;  // C

int DriveOf(const DosPath& path) {
    return path.drive < 0 ? currentDrive : path.drive;
}

// Begins with a point, so no DOS name can reach it; the process and a count keep it unique.
std::string TemporaryName() {
    static std::atomic<unsigned> count{0};
    return ".trimensa-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".tmp";
}

[[noreturn]] void Fail(int number) {
    throw ConsoleFailure(number);
}

}  // namespace

struct Drives::OpenFile {
    Mode mode;
    std::optional<FileInput> input;
    std::filesystem::path temporary;
    std::filesystem::path target;
};

Drives::Drives(DriveMap map)
    : map_(std::move(map)),
      ownFileSystem_(map_.fileSystem ? nullptr : NewHostFileSystem()),
      fileSystem_(map_.fileSystem ? map_.fileSystem : ownFileSystem_.get()) {}

Drives::~Drives() {
    closeAll();
}

// The result refers into map_ and is not a copy. The drive must be an index that DriveOf could
// give; one without a folder counts as not ready.
const std::filesystem::path& Drives::folderOf(int drive) const {
    const auto& folder = map_.folders[static_cast<std::size_t>(drive)];
    if (!folder)
        Fail(failure::diskNotReady);
    return *folder;
}

std::optional<std::string> Drives::findFile(const std::filesystem::path& folder,
                                            const std::string& name) {
    FileSystem::Listing listing = fileSystem_->list(folder);
    if (listing.failure != 0)
        Fail(listing.failure);
    // Where the host holds several spellings ("cube.fig", "CUBE.FIG"), the upper-case one wins,
    // else the first in order, so that reading and replacing always pick the same file.
    std::sort(listing.names.begin(), listing.names.end());
    std::optional<std::string> found;
    for (const std::string& hostName : listing.names) {
        if (DosFileName(hostName) != name)
            continue;
        if (hostName == name)
            return hostName;
        if (!found)
            found = hostName;
    }
    return found;
}

void Drives::readFile(const std::filesystem::path& folder, const std::string& name) {
    const std::optional<std::string> hostName = findFile(folder, name);
    if (!hostName)
        Fail(failure::fileNotFound);
    FileSystem::Content content = fileSystem_->read(folder / *hostName);
    if (content.failure != 0)
        Fail(content.failure);
    if (content.bytes.size() > FileSystem::maxFileBytes)
        Fail(failure::deviceIoError);
    open_ = std::make_unique<OpenFile>(
        OpenFile{Mode::reading, FileInput(std::move(content.bytes)), {}, {}});
}

void Drives::openForRead(std::string_view name, Fallback fallback) {
    if (open_)
        Fail(failure::fileAlreadyOpen);
    // Parsing stands outside the try, so a bad name never leads to the data folder.
    const DosPath path = ParseDosName(name);
    try {
        readFile(folderOf(DriveOf(path)), path.name);
    } catch (const ConsoleFailure& failed) {
        // Only a missing file or an absent drive may fall back; a read error is passed on, not
        // hidden behind another copy. If the second attempt fails too, its own failure is the one
        // reported.
        const bool missing =
            failed.number() == failure::fileNotFound || failed.number() == failure::diskNotReady;
        if (fallback != Fallback::dataFolder || !map_.dataFolder || !missing ||
            DriveOf(path) != currentDrive) {
            throw;
        }
        readFile(*map_.dataFolder, path.name);
    }
}

void Drives::openForWrite(std::string_view name) {
    if (open_)
        Fail(failure::fileAlreadyOpen);
    const DosPath path = ParseDosName(name);
    const int drive = DriveOf(path);
    const std::filesystem::path& folder = folderOf(drive);
    if (map_.writeProtected[static_cast<std::size_t>(drive)])
        Fail(failure::diskWriteProtect);
    // An existing file of that name in another case is the one replaced.
    const std::string target = findFile(folder, path.name).value_or(path.name);
    // A folder (or a device) of that name can never be replaced: refuse it now, not at close.
    std::error_code error;
    const auto existing = std::filesystem::symlink_status(folder / target, error);
    if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing) &&
        !std::filesystem::is_symlink(existing))
        Fail(failure::fileNotFound);
    const std::filesystem::path temporary = folder / TemporaryName();
    if (const int failed = fileSystem_->create(temporary); failed != 0)
        Fail(failed);
    open_ = std::make_unique<OpenFile>(OpenFile{Mode::writing, {}, temporary, folder / target});
}

void Drives::dropWrittenFile() noexcept {
    fileSystem_->abandon();
    fileSystem_->remove(open_->temporary);
    open_.reset();
}

// Nothing open and a file open in the other direction fail alike, so reading from a file being
// written is refused.
Drives::OpenFile& Drives::openFile(Mode mode) {
    if (!open_ || open_->mode != mode)
        Fail(failure::illegalFunctionCall);
    return *open_;
}

void Drives::close() {
    if (!open_)
        return;
    if (open_->mode == Mode::reading) {
        open_.reset();
        return;
    }
    int failed = fileSystem_->append("\x1A");
    if (failed == 0)
        failed = fileSystem_->finish();
    if (failed == 0)
        failed = fileSystem_->replace(open_->temporary, open_->target);
    if (failed != 0) {
        dropWrittenFile();
        Fail(failed);
    }
    open_.reset();
}

void Drives::closeAll() noexcept {
    if (open_ && open_->mode == Mode::writing) {
        dropWrittenFile();
    }
    open_.reset();
}

int Drives::openCount() const {
    return open_ ? 1 : 0;
}

void Drives::write(std::string_view bytes) {
    openFile(Mode::writing);
    if (const int failed = fileSystem_->append(bytes); failed != 0) {
        dropWrittenFile();
        Fail(failed);
    }
}

float Drives::readNumber() {
    return openFile(Mode::reading).input->readNumber();
}

std::string Drives::readLine() {
    return openFile(Mode::reading).input->readLine();
}

bool Drives::atEnd() {
    return openFile(Mode::reading).input->atEnd();
}

// Host files whose names have no DOS form are left out. A pattern that matches nothing fails as
// file not found, so the result is never empty.
std::vector<std::string> Drives::directory(std::string_view pattern) {
    const DosPath path = ParseDosPattern(pattern);
    const FileSystem::Listing listing = fileSystem_->list(folderOf(DriveOf(path)));
    if (listing.failure != 0)
        Fail(listing.failure);
    std::vector<std::string> entries;
    for (const std::string& hostName : listing.names) {
        const std::optional<std::string> name = DosFileName(hostName);
        if (name && MatchesDosPattern(*name, path.name))
            entries.push_back(DirectoryEntry(*name));
    }
    if (entries.empty())
        Fail(failure::fileNotFound);
    // In name order, each name once even where the host holds it in several cases.
    std::sort(entries.begin(), entries.end());
    // unique() only drops equal neighbours and so depends on the sort before it.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

}  // namespace trimensa
