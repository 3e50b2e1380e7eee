#pragma once
// A zip archive's files, as the packaged model formats (3MF, zipped AMF and COLLADA) hold them:
// found by the central directory at the archive's end, each stored as it is or deflated. Every
// offset and size the archive gives is checked against its bytes, and what its files inflate to
// is bounded in total, so that a small archive cannot ask for more memory than it is worth.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/ModelReaders.h"

namespace trimensa {

class ZipArchive {
  public:
    struct Entry {
        std::string name;
        std::uint16_t method = 0;  // 0 stored, 8 deflated
        std::uint32_t compressedSize = 0;
        std::uint32_t size = 0;
        std::uint32_t headerOffset = 0;
    };

    // Reads the directory; throws ExitError when the bytes are no zip archive or it is damaged.
    // `inflate` (perhaps empty) inflates the deflated files.
    ZipArchive(std::string_view bytes, Inflate inflate);

    const std::vector<Entry>& entries() const { return entries_; }
    // The entry named `name` (no leading slash, as the archive has it), when there is one; names
    // are compared without case, as the packages' readers do.
    const Entry* find(std::string_view name) const;
    // The file's bytes. Throws ExitError when they are damaged, compressed in another way,
    // deflated with no inflater, or more than the archive may inflate to in total.
    std::string read(const Entry& entry);

  private:
    std::string_view bytes_;
    Inflate inflate_;
    std::vector<Entry> entries_;
    std::size_t inflateLeft_;
};

}  // namespace trimensa
