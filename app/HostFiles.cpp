#include "app/HostFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Text.h"
#include "console/AtomicFile.h"

namespace trimensa {
namespace {

std::string Quoted(const std::string& path) {
    return Concat({"'", path, "'"});
}

std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "the file could not be read";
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

void WriteHostFileBytes(const std::string& path, const std::string& role,
                        const std::string& bytes) {
    const std::unique_ptr<FileSystem> files = NewHostFileSystem();
    if (files->inspect(path).kind == EntryKind::folder)
        throw CommandLineError{role + ": " + Quoted(path) + " is a folder, not a file"};
    AtomicFile file(*files);
    if (file.open(path) != 0) {
        throw CommandLineError{role + ": cannot write " + Quoted(path) + ": " +
                               files->failureReason()};
    }
    if (file.write(bytes) != 0 || file.commit() != 0) {
        const std::string reason = files->failureReason();
        if (file.failedInPlacing())
            throw RunError{Concat({role, ": cannot put ", Quoted(path), " in place: ", reason})};
        throw RunError{Concat({role, ": cannot write ", Quoted(path), ": ", reason})};
    }
}

}  // namespace trimensa
