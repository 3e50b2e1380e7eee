#include "app/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Text.h"

namespace trimensa {
namespace {

std::string Quoted(const std::string& path) {
    return Concat({"'", path, "'"});
}

std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "the file could not be written";
}

}  // namespace

std::string ReadHostFile(const std::string& path, const std::string& role) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw CommandLineError{role + ": " + Quoted(path) + " is a folder, not a file"};
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw CommandLineError{role + ": cannot read " + Quoted(path) + ": " + Reason()};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        throw CommandLineError{role + ": cannot read " + Quoted(path) + ": " + Reason()};
    return bytes.str();
}

void WriteHostFile(const std::string& path, const std::string& role,
                   const std::function<bool(const std::string& temporary)>& write) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error))
        throw CommandLineError{role + ": " + Quoted(path) + " is a folder, not a file"};
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary =
        (folder / Concat({".", target.filename().string(), ".XXXXXX"})).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        throw CommandLineError{role + ": cannot write " + Quoted(path) + ": " + Reason()};
    // mkstemp makes the file private: a file replaced keeps its rights, a new one gets the usual.
    struct stat old {};
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        fchmod(descriptor, old.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
    }
    close(descriptor);

    errno = 0;
    if (!write(temporary)) {
        const std::string reason = Reason();
        fs::remove(temporary, error);
        throw RunError{role + ": cannot write " + Quoted(path) + ": " + reason};
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = Reason();
        fs::remove(temporary, error);
        throw RunError{role + ": cannot put " + Quoted(path) + " in place: " + reason};
    }
}

void WriteHostFileBytes(const std::string& path, const std::string& role,
                        const std::string& bytes) {
    WriteHostFile(path, role, [&](const std::string& temporary) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
        return (std::fclose(file) == 0) && written && flushed;
    });
}

}  // namespace trimensa
