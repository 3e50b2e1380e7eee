// trimensa-assimp FORMAT: the helper program that reads a model in a format of the Open Asset
// Import Library for the importer. The model's bytes come on standard input, its format as the
// file ending ("3ds"); the model goes to standard output packed (ModelPacking), or what is
// wrong with it. The importer runs it with bounded time and memory: a fault of the library in
// a damaged file ends this process only.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "models/ModelPacking.h"
#include "models/assimp/AssimpModel.h"
#include "text/ExitError.h"

namespace {

bool WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return 1;
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    std::string packed;
    try {
        packed = trimensa::PackedModel(trimensa::ReadWithAssimp(bytes, argv[1]));
    } catch (const trimensa::ExitError& error) {
        packed = trimensa::PackedError(error.message);
    } catch (...) {
        packed = trimensa::PackedError("");
    }
    return WriteAll(packed) ? 0 : 1;
}
