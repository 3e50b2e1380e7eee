/*
 * Creates a uniquely named directory in the constructor and deletes it in the destructor, with
 * helpers between them that write, read and list files by name. The object owns the directory, so
 * paths taken from it are good only while it lives.
 */
#pragma once
// A fresh folder per test for the drive tests, removed with its contents afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace trimensa::testing {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "drives-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "no temporary folder";
        // mkdtemp puts the real name into pattern in place, so the path can be taken only after
        // the call.
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // A test may have taken rights from the folder; without them its contents could not be
        // removed.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, std::string_view bytes) const {
        // The unnamed stream closes at the end of this statement, so a read that follows sees all
        // the bytes.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    // The file's bytes; "<missing>" when there is none.
    std::string read(const std::string& name) const {
        std::ifstream file(path_ / name, std::ios::binary);
        if (!file)
            return "<missing>";
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The names in the folder, temporary files included.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace trimensa::testing
