#pragma once
// Files named on the command line: read whole, and written whole through a temporary file in the
// target's folder that takes the target's name only once it is complete.

#include <functional>
#include <string>

namespace trimensa {

// A failure after the command line was accepted (a disk that fills up, a rename refused).
struct RunError {
    std::string message;
};

// The bytes of a file; CommandLineError naming it when it is missing, unreadable or a folder.
// `role` starts the message ("import", "render").
std::string ReadHostFile(const std::string& path, const std::string& role);

// Writes a file by `write`, which fills the temporary file at the path it is given and returns
// false when it could not. A target that is a folder, or a folder that cannot take a new file, is
// a CommandLineError; a failure while writing or renaming is a RunError. The target is untouched
// and no temporary file is left unless the whole file was written.
void WriteHostFile(const std::string& path, const std::string& role,
                   const std::function<bool(const std::string& temporary)>& write);

// Writes the bytes as the file.
void WriteHostFileBytes(const std::string& path, const std::string& role, const std::string& bytes);

}  // namespace trimensa
