// Work in a process of its own: its bytes come back whole, and a crash, an exception or a
// child that dies part way gives nothing, while the program goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "models/assimp/ChildProcess.h"

namespace trimensa::testing {
namespace {

TEST(ChildProcess, GivesTheBytesOfTheWorkWhole) {
    const std::string large(1 << 20, 'x');  // more than a pipe holds at once
    const struct {
        std::function<std::string()> work;
        std::string given;
    } cases[] = {{[] { return std::string(); }, ""},
                 {[] { return std::string("a\0b", 3); }, std::string("a\0b", 3)},
                 {[&] { return large; }, large}};
    for (const auto& c : cases)
        EXPECT_EQ(RunInChildProcess(c.work, {}), c.given);
}

TEST(ChildProcess, AChildThatFailsGivesNothing) {
    const std::function<std::string()> failures[] = {
        []() -> std::string {
            std::raise(SIGSEGV);
            return "never";
        },
        []() -> std::string { std::abort(); }, []() -> std::string { throw 7; },
        []() -> std::string { std::_Exit(0); },  // ends before it has given anything
    };
    for (const auto& work : failures)
        EXPECT_EQ(RunInChildProcess(work, {}), std::nullopt);
}

// A child that never ends is stopped when its time is up, even where the parent handles the
// signals of time (as a fuzzer does).
TEST(ChildProcess, AChildThatHangsIsStopped) {
    const auto previous = std::signal(SIGALRM, [](int) {});
    ChildLimits limits;
    limits.seconds = 1;
    EXPECT_EQ(RunInChildProcess(
                  []() -> std::string {
                      while (true)
                          asm volatile("");
                  },
                  limits),
              std::nullopt);
    std::signal(SIGALRM, previous);
}

}  // namespace
}  // namespace trimensa::testing
