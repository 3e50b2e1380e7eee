#pragma once
// The one way a file is written: into a new file beside its target, which takes the target's
// place only once it is complete and on the disk. Until then, and after any failure, an old file
// of that name stays as it was; a file dropped or failed leaves no temporary file behind.

#include <filesystem>
#include <string_view>

#include "storage/FileSystem.h"

namespace trimensa {

class AtomicFile {
  public:
    // The file layer must outlive the object.
    explicit AtomicFile(FileSystem& files) : files_(files) {}
    ~AtomicFile() { drop(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Each returns 0 or a failure number; after a failure the file is dropped.
    [[nodiscard]] int open(const std::filesystem::path& target);
    [[nodiscard]] int write(std::string_view bytes);
    // Complete and on the disk, not yet in the target's place (files written together are all
    // finished before any takes its place).
    [[nodiscard]] int finish();
    // On the disk and in the target's place.
    [[nodiscard]] int commit();
    // Forgets the file being written; the target is untouched.
    void drop() noexcept;

    bool isOpen() const { return open_; }
    // Whether the last failure came from putting the finished file in place.
    bool failedInPlacing() const { return failedInPlacing_; }
    const std::filesystem::path& temporary() const { return temporary_; }

  private:
    int failed(int failure) noexcept;

    FileSystem& files_;
    std::filesystem::path temporary_;
    std::filesystem::path target_;
    bool open_ = false;
    bool finished_ = false;
    bool failedInPlacing_ = false;
};

// Writes the bytes as the file: 0 or a failure number.
[[nodiscard]] int WriteFileAtomically(FileSystem& files, const std::filesystem::path& target,
                                      std::string_view bytes);

}  // namespace trimensa
