/*
 * Reads a file in small pieces until a line end turns up or enough is held, then cuts the text
 * there.
 */
#include "storage/FirstLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace trimensa {

std::optional<std::string> FirstLineOfFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string text;
    char buffer[512];
    while (text.size() < 4096 && text.find('\n') == std::string::npos) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // An error after some bytes ends the loop as the end of the file does, and those bytes
        // still count.
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    if (text.empty())
        return std::nullopt;
    // Without a line end, npos makes substr take everything; a leading one gives an empty string,
    // not nullopt.
    return text.substr(0, text.find('\n'));
}

}  // namespace trimensa
