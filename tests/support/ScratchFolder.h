#pragma once
// A fresh folder of its own for a test, removed with everything in it when the object goes.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace trimensa::testing {

// The whole content of a file, "" when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

// The names in a folder, hidden ones (temporary files) included; none when there is no folder.
std::set<std::string> FolderNames(const std::filesystem::path& folder);

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();  // also when a test took away the folder's permissions
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file into the folder and returns its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;
    std::string read(const std::string& name) const;  // "" when missing
    // The names in the folder, temporary files included.
    std::set<std::string> names() const;

  private:
    std::filesystem::path path_;
};

}  // namespace trimensa::testing
