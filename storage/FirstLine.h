#pragma once
// The first line of a small text file (a marker beside the program, a file of /proc), read with
// the system's own calls: the C++ streams would bring their locales into every program, the
// page's among them, for a line.

#include <optional>
#include <string>

namespace trimensa {

// The characters before the first line end (or the end), at most 4096 bytes read; none when the
// file cannot be opened or read, or is empty.
std::optional<std::string> FirstLineOfFile(const std::string& path);

}  // namespace trimensa
