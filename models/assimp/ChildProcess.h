#pragma once
// Work done in a process of its own, so that a fault in code the program does not control (a
// crash, a hang, memory without end) ends that process and not the program.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimensa {

struct ChildLimits {
    unsigned int seconds = 60;                       // then the child is stopped
    std::size_t memoryBytes = std::size_t{1} << 30;  // address space (not in sanitizer builds)
};

// Runs `work` in a child process (its standard error closed) and returns the bytes it gave;
// nothing when the child did not end normally with all of them given.
std::optional<std::string> RunInChildProcess(const std::function<std::string()>& work,
                                             const ChildLimits& limits);

// Runs the program with the arguments (the first its name), `input` as its standard input and
// its standard error closed, and returns what it wrote to its standard output; nothing when it
// could not be started or did not end with status 0.
std::optional<std::string> RunProgram(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      std::string_view input, const ChildLimits& limits);

}  // namespace trimensa
