// The drive layer over a FileSystem. A written file goes to a temporary file beside its target
// and replaces the target only once it is complete, so a failed save never costs the old file.
#include "storage/Drives.h"

#include <algorithm>

#include "storage/AtomicFile.h"
#include "storage/DosName.h"
#include "storage/FileInput.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

constexpr int currentDrive = 2;  // C

int DriveOf(const DosPath& path) {
    return path.drive < 0 ? currentDrive : path.drive;
}

[[noreturn]] void Fail(int number) {
    throw ConsoleFailure(number);
}

}  // namespace

// One file in one direction: `mode` tells which of the two optionals is filled, input for reading
// or output for writing. openFile() checks the mode before either is dereferenced, so reach them
// through it.
struct Drives::OpenFile {
    explicit OpenFile(std::string bytes) : mode(Mode::reading), input(std::move(bytes)) {}
    explicit OpenFile(FileSystem& files) : mode(Mode::writing) { output.emplace(files); }

    Mode mode;
    std::optional<FileInput> input;
    std::optional<AtomicFile> output;  // dropped unless committed
};

// Members initialise in the order they are declared, so map_ must be declared before
// ownFileSystem_, and that before fileSystem_, which reads both. A file system given in the map is
// used but not owned.
Drives::Drives(DriveMap map)
    : map_(std::move(map)),
      ownFileSystem_(map_.fileSystem ? nullptr : NewHostFileSystem()),
      fileSystem_(map_.fileSystem ? map_.fileSystem : ownFileSystem_.get()) {
    // A start puts right what a save killed part-way left on the drives it may write to.
    for (std::size_t drive = 0; drive < map_.folders.size(); ++drive) {
        if (map_.folders[drive] && !map_.writeProtected[drive])
            fileSystem_->tidy(*map_.folders[drive]);
    }
}

// A file still being written is dropped here, not saved; only close() commits it.
Drives::~Drives() {
    closeAll();
}

// `drive` indexes the array directly, so it must come from DriveOf, which turns the -1 of a
// missing drive into the current one.
const std::filesystem::path& Drives::folderOf(int drive) const {
    const auto& folder = map_.folders[static_cast<std::size_t>(drive)];
    if (!folder)
        Fail(failure::diskNotReady);
    return *folder;
}

std::optional<std::string> FindFileOnDrive(FileSystem& files, const std::filesystem::path& folder,
                                           std::string_view name) {
    FileSystem::Listing listing = files.list(folder);
    if (listing.failure != 0)
        Fail(listing.failure);
    // Sorting makes the choice independent of the host's listing order. The exact spelling wins;
    // without it the first in byte order does, so "Cube.fig" is taken before "cube.fig".
    std::sort(listing.names.begin(), listing.names.end());
    std::optional<std::string> found;
    for (const std::string& hostName : listing.names) {
        if (DosFileName(hostName) != name)
            continue;
        if (hostName == HostFileName(name))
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
        Fail(failure::outOfMemory);
    // Set last: the whole content is already in memory and any failure above leaves no file open.
    open_ = std::make_unique<OpenFile>(std::move(content.bytes));
}

void Drives::openForRead(std::string_view name, Fallback fallback) {
    if (open_)
        Fail(failure::fileAlreadyOpen);
    const DosPath path = ParseDosName(name);
    try {
        readFile(folderOf(DriveOf(path)), path.name);
    } catch (const ConsoleFailure& failed) {
        // The data folder stands in only for a file or drive that is absent, and only on the
        // current drive: "CUBE.FIG" and "C:CUBE.FIG" may fall back, "A:CUBE.FIG" may not. Other
        // failures, such as a file that is too large, are passed on, so they are not hidden by a
        // file of the same name there.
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
    const std::string target = findFile(folder, path.name).value_or(HostFileName(path.name));
    // A folder (or a device) of that name can never be replaced: refuse it now, not at close.
    const FileSystem::Inspection existing = fileSystem_->inspect(folder / target);
    if (existing.failure != 0)
        Fail(existing.failure);
    if (existing.kind == EntryKind::folder || existing.kind == EntryKind::other)
        Fail(failure::fileNotFound);
    // Held locally until the temporary file is open, so a failure leaves open_ empty and another
    // file can be opened.
    auto file = std::make_unique<OpenFile>(*fileSystem_);
    if (const int failed = file->output->open(folder / target); failed != 0)
        Fail(failed);
    open_ = std::move(file);
}

// The gate for reading and writing: no open file, or one open in the other direction, fails as an
// illegal function call.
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
    AtomicFile& output = *open_->output;
    // A written file ends with the DOS end-of-file byte, added here so that callers write only
    // their own content.
    int failed = output.write("\x1A");
    if (failed == 0)
        failed = output.commit();
    // Reset before failing, so that the slot is free even when the save did not succeed. `output`
    // refers into the object and must not be used after this.
    open_.reset();
    if (failed != 0)
        Fail(failed);
}

void Drives::closeAll() noexcept {
    // Nothing is committed: a file being written loses its temporary file and the old target
    // stays.
    open_.reset();
}

int Drives::openCount() const {
    return open_ ? 1 : 0;
}

void Drives::write(std::string_view bytes) {
    if (const int failed = openFile(Mode::writing).output->write(bytes); failed != 0) {
        // After a failed write the file is gone, so a further write fails as an illegal function
        // call and close() does nothing.
        open_.reset();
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

std::vector<std::string> Drives::directory(std::string_view pattern) {
    const DosPath path = ParseDosPattern(pattern);
    const FileSystem::Listing listing = fileSystem_->list(folderOf(DriveOf(path)));
    if (listing.failure != 0)
        Fail(listing.failure);
    std::vector<std::string> entries;
    for (const std::string& hostName : listing.names) {
        // Host files whose names have no DOS form are left out of the listing.
        const std::optional<std::string> name = DosFileName(hostName);
        if (name && MatchesDosPattern(*name, path.name))
            entries.push_back(DirectoryEntry(*name));
    }
    if (entries.empty())
        Fail(failure::fileNotFound);
    // In name order, each name once even where the host holds it in several cases.
    std::sort(entries.begin(), entries.end());
    // unique removes only neighbours, so it needs the sort before it. "cube.fig" and "CUBE.FIG"
    // both became "CUBE    .FIG" above, and one entry stays.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

}  // namespace trimensa
