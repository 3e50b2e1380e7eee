#pragma once
// The host's file operations that the drives are built on. The real one talks to the operating
// system; a test can stand in one that fails at a chosen operation (a failing open, a full disk,
// a failing close, an unreadable folder). Failures are reported as Console failure numbers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimensa {

class FileSystem {
  public:
    // Larger files are refused with 57 rather than read into memory.
    static constexpr std::size_t maxFileBytes = 4 * 1024 * 1024;

    virtual ~FileSystem() = default;

    // Names of the regular files in a folder; a failure number when it cannot be read.
    struct Listing {
        std::vector<std::string> names;
        int failure = 0;
    };
    virtual Listing list(const std::filesystem::path& folder) = 0;

    // The whole content of a file, or a failure number.
    struct Content {
        std::string bytes;
        int failure = 0;
    };
    virtual Content read(const std::filesystem::path& file) = 0;

    // Opens a new file for writing, appends to it, finishes it; each returns 0 or a failure.
    virtual int create(const std::filesystem::path& file) = 0;
    virtual int append(std::string_view bytes) = 0;
    virtual int finish() = 0;
    // Closes the file being written without finishing it (after a failure); nothing if none is.
    virtual void abandon() noexcept = 0;
    // Puts a finished file in place of another, or removes one.
    virtual int replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void remove(const std::filesystem::path& file) noexcept = 0;
};

// The operating system's files. Each object writes one file at a time, so every Drives has one
// of its own; HostFileSystem() is one shared by whoever needs no more.
FileSystem& HostFileSystem();
std::unique_ptr<FileSystem> NewHostFileSystem();

}  // namespace trimensa
