/*
 * Gives a test a folder under the system's temporary directory, with helpers that read and write
 * whole files as bytes. The object owns the folder: the constructor makes it and the destructor
 * removes it.
 */
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace trimensa::testing {

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "trimensa-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the string afterwards holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "no temporary folder";
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // A folder without its owner's permissions cannot be emptied, so they come back first. The
    // error_code forms keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string ScratchFolder::read(const std::string& name) const {
    return FileBytes(path_ / name);
}

std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    // With an error code, a folder that cannot be opened gives an end iterator and the loop does
    // not run.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

std::set<std::string> ScratchFolder::names() const {
    return FolderNames(path_);
}

}  // namespace trimensa::testing
