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

// Runs a shell command line, its standard error joined to its output.
inline Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outcome.output.append(buffer, n);
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

inline Outcome RunBinary(const std::string& arguments, const std::filesystem::path& folder) {
    return RunCommand("cd '" + folder.string() + "' && " TRIMENSA_BINARY " " + arguments);
}

// A shell command line run in the folder, each word "trimensa" in it standing for the binary
// (for pipes, redirections, another user).
inline Outcome RunShell(const std::string& command, const std::filesystem::path& folder) {
    std::string line = "cd '" + folder.string() + "' && ";
    for (std::size_t at = 0; at < command.size();) {
        const std::size_t name = command.find("trimensa", at);
        line += command.substr(at, name - at);
        if (name == std::string::npos)
            break;
        line += TRIMENSA_BINARY;
        at = name + 8;
    }
    return RunCommand(line);
}

}  // namespace trimensa::testing
