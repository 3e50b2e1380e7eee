#pragma once
// A file a person hands to the page ("Open file…" or dropped on it) put on a drive: a figure
// file as it is, byte for byte, or an OBJ model imported by the command line's ImportModel. Each
// outcome is one line for the page; a file refused leaves the drive as it was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/FileSystem.h"

namespace trimensa {

// `bytes` are the file's first bytes (at least one more than a drive takes, when it has them),
// `size` its whole size. The drive's letter names it in the line. The file is written through
// `files` as every file is: complete, or not at all. Returns the line the page shows under the
// screen; a file refused is an ExitError whose message is that line.
std::string PutUploadOnDrive(std::string_view name, std::string_view bytes, std::size_t size,
                             const std::filesystem::path& driveFolder, char driveLetter,
                             FileSystem& files);

}  // namespace trimensa
