// A journal beside a file of several names, of any bytes, found at a start: it never changes
// the file unless it is whole and the file is as a killed save of this very journal left it
// (which random bytes never make), and never hangs on the size it claims.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "storage/TidyFolder.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-journal-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr)
            __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    const std::string old =
        " 3 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n\x1A";
    const std::filesystem::path file = folder / "X.FIG";
    std::filesystem::remove_all(folder / "LINK.FIG");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << old;
    std::filesystem::create_hard_link(file, folder / "LINK.FIG");
    // A journal of this user's, private and of one name, as a save leaves one.
    const std::filesystem::path journal = folder / ".trimensa-999999999-0123456789abcdef.old";
    std::filesystem::remove(journal);
    const int out = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (out < 0 || ::write(out, data, size) != static_cast<ssize_t>(size))
        __builtin_trap();
    ::close(out);
    trimensa::TidyFolder(folder);
    if (Read(file) != old || Read(folder / "LINK.FIG") != old)
        __builtin_trap();
    std::filesystem::remove(journal);
    return 0;
}
