#pragma once
// Drives A to D mapped to host folders, DOS file names inside them, the one file that may be open
// at a time, and directory listings. A drive that is not mapped behaves like a drive with no
// disk. Every failure is a numbered ConsoleFailure.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FileSystem.h"

namespace trimensa {

struct DriveMap {
    // Folders of the drives A, B, C and D; C is the current drive.
    std::array<std::optional<std::filesystem::path>, 4> folders;
    std::array<bool, 4> writeProtected{};
    // Where a help file is looked for when the current drive has none (the installed data).
    std::optional<std::filesystem::path> dataFolder;
    // The file layer to use; none: a host file system of the drives' own. Tests put one that
    // fails on purpose; it must outlive the drives.
    FileSystem* fileSystem = nullptr;
};

enum class Fallback { none, dataFolder };

// The host's name of the file a DOS name ("CUBE.FIG") stands for in a folder, found
// case-insensitively: where the host holds several spellings ("cube.fig", "CUBE.FIG"), the
// upper-case one, else the first in order, so that reading and replacing always pick the same
// file. A folder that cannot be listed is a ConsoleFailure of its number.
std::optional<std::string> FindFileOnDrive(FileSystem& files, const std::filesystem::path& folder,
                                           std::string_view dosName);

class Drives {
  public:
    explicit Drives(DriveMap map = {});
    ~Drives();

    Drives(const Drives&) = delete;
    Drives& operator=(const Drives&) = delete;

    // DOS names such as "CUBE.FIG" or "B:HOUSE.FIG": created upper case, found case-insensitively.
    void openForRead(std::string_view name, Fallback fallback = Fallback::none);
    // Replaces the file when it is closed; until then an old file of that name stays as it was.
    void openForWrite(std::string_view name);
    void close();
    // Closes whatever is open; a file being written that failed is dropped, not committed.
    void closeAll() noexcept;
    int openCount() const;

    // Writing: bytes as they are ("\r\n" is written by the caller).
    void write(std::string_view bytes);
    // Reading: a number (skips blanks and line ends; ends at blank, comma or line end), a line
    // (up to 255 characters), and the end test (the byte 1A or the physical end).
    float readNumber();
    std::string readLine();
    bool atEnd();

    // Names of the files of a pattern such as "A:*.*", each as 12 characters ("README      ",
    // "CUBE    .FIG"), in name order; failure 53 when nothing matches.
    std::vector<std::string> directory(std::string_view pattern);

  private:
    enum class Mode { reading, writing };
    struct OpenFile;
    const std::filesystem::path& folderOf(int drive) const;
    std::optional<std::string> findFile(const std::filesystem::path& folder,
                                        const std::string& name) {
        return FindFileOnDrive(*fileSystem_, folder, name);
    }
    void readFile(const std::filesystem::path& folder, const std::string& name);
    // The open file if it is open in that mode; else failure 5.
    OpenFile& openFile(Mode mode);

    DriveMap map_;
    std::unique_ptr<FileSystem> ownFileSystem_;
    FileSystem* fileSystem_;
    std::unique_ptr<OpenFile> open_;
};

}  // namespace trimensa
