#pragma once
// The host's file operations that the drives and the command line's files are built on. The real
// one talks to the operating system; a test can stand in one that fails at a chosen operation (a
// failing open, a full disk, a failing close, an unreadable folder). Failures are reported as
// Console failure numbers, with the host's own words for the last one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimensa {

// What stands at a path, a symbolic link taken as itself and never followed.
enum class EntryKind { absent, regular, folder, link, other };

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
    [[nodiscard]] virtual Listing list(const std::filesystem::path& folder) = 0;

    // The whole content of a file, or a failure number.
    struct Content {
        std::string bytes;
        int failure = 0;
    };
    [[nodiscard]] virtual Content read(const std::filesystem::path& file) = 0;

    // What stands at a path; a failure number when that cannot be told (absent is no failure).
    struct Inspection {
        EntryKind kind = EntryKind::absent;
        int failure = 0;
    };
    [[nodiscard]] virtual Inspection inspect(const std::filesystem::path& entry) = 0;

    // Opens a new file for writing (never an existing one), appends to it, finishes it; each
    // returns 0 or a failure.
    [[nodiscard]] virtual int create(const std::filesystem::path& file) = 0;
    // Creates and opens a new file in the target's folder under a name of its own that begins
    // with a point (so no DOS name reaches it), to take the target's place once complete.
    struct Created {
        std::filesystem::path file;
        int failure = 0;
    };
    [[nodiscard]] virtual Created createBeside(const std::filesystem::path& target) = 0;
    [[nodiscard]] virtual int append(std::string_view bytes) = 0;
    [[nodiscard]] virtual int finish() = 0;
    // Closes the file being written without finishing it (after a failure); nothing if none is.
    virtual void abandon() noexcept = 0;
    // Puts a finished file in place of another, or removes one. The other keeps its rights,
    // owner, group and every name it has: it is written over in place, under a journal, where it
    // has several names or where its owner or group could not be given to the new file.
    [[nodiscard]] virtual int replace(const std::filesystem::path& from,
                                      const std::filesystem::path& to) = 0;
    virtual void remove(const std::filesystem::path& file) noexcept = 0;
    // Puts right what writes killed part-way left in a folder (at a start, and before each new
    // file is made beside a target): a file written over in place gets its old content back, and
    // temporary files are removed.
    virtual void tidy(const std::filesystem::path& folder) = 0;

    // The host's words for why the last failing call failed ("No space left on device").
    virtual std::string failureReason() const = 0;
};

// The operating system's files. Each object writes one file at a time, so every user (each
// Drives, each file the command line writes) has one of its own.
std::unique_ptr<FileSystem> NewHostFileSystem();

}  // namespace trimensa
