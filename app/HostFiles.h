#pragma once
// Files named on the command line: read whole, and written whole by the file layer's one atomic
// writer (a temporary file in the target's folder that takes the target's name only once it is
// complete and on the disk).

#include <string>

namespace trimensa {

// A failure after the command line was accepted (a disk that fills up, a rename refused).
struct RunError {
    std::string message;
};

// The bytes of a file; CommandLineError naming it when it is missing, unreadable or a folder.
// `role` starts the message ("import", "render").
std::string ReadHostFile(const std::string& path, const std::string& role);

// Writes the bytes as the file. A target that is a folder, or a folder that cannot take a new
// file, is a CommandLineError; a failure while writing or putting it in place is a RunError. The
// target is untouched and no temporary file is left unless the whole file was written.
void WriteHostFileBytes(const std::string& path, const std::string& role, const std::string& bytes);

}  // namespace trimensa
