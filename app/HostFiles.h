#pragma once
// Files named on the command line: read whole from regular files of bounded size, and written
// whole by the file layer's one atomic writer (a temporary file in the target's folder that takes
// the target's name only once it is complete and on the disk).

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "storage/FileSystem.h"
#include "text/ExitError.h"

namespace trimensa {

// The most a command-line input may hold: a model, a figure (as much as a drive gives), a script.
inline constexpr std::size_t maxModelBytes = 256 * 1024 * 1024;
inline constexpr std::size_t maxFigureBytes = 4 * 1024 * 1024;
inline constexpr std::size_t maxScriptBytes = 16 * 1024 * 1024;

// The name that stands for standard input as an input and standard output as an output.
inline constexpr std::string_view standardStream = "-";

// The bytes of a file; an ExitError (status 1) names it when it is missing, unreadable, a folder,
// no regular file (a pipe, a device) or holds more than `limit` bytes. "-" reads standard input
// to its end (whatever it is: a pipe, a file), within the same limit.
// `role` starts the message ("import", "render").
std::string ReadHostFile(const std::string& path, const std::string& role, std::size_t limit);

// How messages name an input or output: quoted, or "standard input" / "standard output" for "-".
std::string ShownInput(const std::string& path);
std::string ShownOutput(const std::string& path);

// All of a stream, or a CommandLineMistake naming `what` when it holds more than `limit` bytes.
std::string ReadBoundedStream(std::istream& in, std::size_t limit, const std::string& what);

// Writes the bytes as the file. A target that is a folder or no regular file (a link, a device, a
// pipe), a folder that cannot take a new file, and a failure while writing or putting it in place
// are ExitErrors (status 1). The target is untouched and no temporary
// file is left unless the whole file was written. "-" writes them to standard output, whatever
// it is; a failure to write there is an ExitError too.
void WriteHostFileBytes(const std::string& path, const std::string& role, const std::string& bytes);
// The same through a given file layer (a test's, that fails on purpose).
void WriteHostFileBytes(const std::string& path, const std::string& role, const std::string& bytes,
                        FileSystem& files);

}  // namespace trimensa
