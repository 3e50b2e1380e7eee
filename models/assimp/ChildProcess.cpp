#include "models/assimp/ChildProcess.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define TRIMENSA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIMENSA_ADDRESS_SANITIZER 1
#endif
#endif

namespace trimensa {
namespace {

bool WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// In the child, before it does anything: standard error to nowhere, the default action for a
// fault (whatever handlers it inherited: a sanitizer's, a fuzzer's, which would report it as
// their own) and for its time running out, and the limits.
void LimitTheChild(const ChildLimits& limits) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM, SIGXCPU})
        std::signal(fault, SIG_DFL);
    const rlimit processor{limits.seconds, limits.seconds + 1};
    ::setrlimit(RLIMIT_CPU, &processor);
    ::alarm(limits.seconds * 2);
#ifndef TRIMENSA_ADDRESS_SANITIZER
    // The sanitizer reserves far more address space than it uses; elsewhere it is the limit.
    const rlimit memory{limits.memoryBytes, limits.memoryBytes};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
}

[[noreturn]] void BeTheChild(int output, const std::function<std::string()>& work,
                             const ChildLimits& limits) {
    LimitTheChild(limits);
    int status = 1;
    try {
        const std::string result = work();
        // The length first, so that the parent knows the bytes are all there.
        const std::uint64_t size = result.size();
        if (WriteAll(output, reinterpret_cast<const char*>(&size), sizeof size) &&
            WriteAll(output, result.data(), result.size()))
            status = 0;
    } catch (...) {
    }
    // No destructors, no handlers at exit: the parent's state is not the child's to tidy.
    ::_exit(status);
}

std::string ReadAll(int descriptor) {
    std::string received;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

bool EndedWell(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<std::string> RunInChildProcess(const std::function<std::string()>& work,
                                             const ChildLimits& limits) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        BeTheChild(channel[1], work, limits);
    }
    ::close(channel[1]);
    const std::string received = ReadAll(channel[0]);
    ::close(channel[0]);
    std::uint64_t size = 0;
    if (!EndedWell(child) || received.size() < sizeof size)
        return std::nullopt;
    std::memcpy(&size, received.data(), sizeof size);
    if (received.size() - sizeof size != size)
        return std::nullopt;
    return received.substr(sizeof size);
}

std::optional<std::string> RunProgram(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      std::string_view input, const ChildLimits& limits) {
    // The input in a file of memory, so that the child reads it at its own pace while the
    // parent reads what it writes: neither waits for the other.
    const int given = ::memfd_create("trimensa-input", MFD_CLOEXEC);
    if (given < 0)
        return std::nullopt;
    if (!WriteAll(given, input.data(), input.size()) || ::lseek(given, 0, SEEK_SET) != 0) {
        ::close(given);
        return std::nullopt;
    }
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        ::close(given);
        return std::nullopt;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        LimitTheChild(limits);
        if (::dup2(given, STDIN_FILENO) < 0 || ::dup2(channel[1], STDOUT_FILENO) < 0)
            ::_exit(127);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(given);
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        return std::nullopt;
    }
    std::string received = ReadAll(channel[0]);
    ::close(channel[0]);
    if (!EndedWell(child))
        return std::nullopt;
    return received;
}

}  // namespace trimensa
