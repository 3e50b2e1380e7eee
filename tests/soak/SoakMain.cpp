// The long soak: `trimensa_soak --seed S --keys N` types N random keys into the program (run it
// from the sanitizer build). On a failure it shrinks the key stream to the shortest failing
// prefix, each attempt in a child process so that a crash is caught too, and prints it as a key
// script.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "tests/support/ScriptRun.h"
#include "tests/support/Soak.h"

using namespace trimensa::testing;

namespace {

// Whether the run so far left memory that nothing points to any more. The child ends with _exit,
// which skips the sanitizer's own check at the end, so it is made here.
bool Leaked() {
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

// True when the first `count` keys run clean (no broken limit, no crash, no leak), tried in a
// child process.
bool PrefixRunsClean(const std::vector<trimensa::ScriptItem>& keys, std::size_t count) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(600);  // a hang counts as a failure
        ScratchFolder folder;
        const SoakOutcome outcome = Soak(std::span(keys).first(count), folder.path());
        if (!outcome.ok)
            std::cerr << "limit broken: " << outcome.problem << "\n";
        const bool leaked = Leaked();
        _exit(outcome.ok && !leaked ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    std::size_t count = 100000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (option == "--keys")
            count = std::strtoull(argv[i + 1], nullptr, 10);
    }
    const auto keys = RandomKeys(seed, count);
    if (PrefixRunsClean(keys, keys.size())) {
        std::cout << "soak: seed " << seed << ", " << count << " keys: clean\n";
        return 0;
    }
    std::size_t good = 0, bad = keys.size();
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (PrefixRunsClean(keys, middle) ? good : bad) = middle;
    }
    std::cout << "soak: seed " << seed << " fails after " << bad << " keys; the failing script:\n"
              << ScriptText(std::span(keys).first(bad)) << "\n";
    return 1;
}
