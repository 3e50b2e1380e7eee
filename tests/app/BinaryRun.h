#pragma once
// The real binary, started as a user starts it, in a folder of its own.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace trimensa::testing {

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error
};

inline Outcome RunBinary(const std::string& arguments, const std::filesystem::path& folder) {
    const std::string command =
        "cd '" + folder.string() + "' && " TRIMENSA_BINARY " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outcome.output.append(buffer, n);
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

}  // namespace trimensa::testing
