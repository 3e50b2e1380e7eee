// Every signal that ends the process gives the terminal back. The table holds what the kernel does
// with each signal by default; from it follows what the terminal front end must do: a signal that
// ends the process is a request to end the run (its status 128 + the signal, the terminal as it
// was), a fault restores the terminal and takes its course, and the rest are left alone.
#include "frontends/term/TermSignals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace trimensa::termsignals {
namespace {

enum class Default { end, endWithCore, ignore, stop, resume, uncatchable };

// The kernel's default for each signal below the real-time ones; a real-time signal ends the
// process. Signals not named here (glibc keeps 32 and 33 for itself) are no concern of ours.
const std::map<int, Default> defaults = {
    {SIGHUP, Default::end},          {SIGINT, Default::end},
    {SIGQUIT, Default::endWithCore}, {SIGILL, Default::endWithCore},
    {SIGTRAP, Default::endWithCore}, {SIGABRT, Default::endWithCore},
    {SIGBUS, Default::endWithCore},  {SIGFPE, Default::endWithCore},
    {SIGKILL, Default::uncatchable}, {SIGUSR1, Default::end},
    {SIGSEGV, Default::endWithCore}, {SIGUSR2, Default::end},
    {SIGPIPE, Default::end},         {SIGALRM, Default::end},
    {SIGTERM, Default::end},         {SIGSTKFLT, Default::end},
    {SIGCHLD, Default::ignore},      {SIGCONT, Default::resume},
    {SIGSTOP, Default::uncatchable}, {SIGTSTP, Default::stop},
    {SIGTTIN, Default::stop},        {SIGTTOU, Default::stop},
    {SIGURG, Default::ignore},       {SIGXCPU, Default::endWithCore},
    {SIGXFSZ, Default::endWithCore}, {SIGVTALRM, Default::end},
    {SIGPROF, Default::end},         {SIGWINCH, Default::ignore},
    {SIGIO, Default::end},           {SIGPWR, Default::end},
    {SIGSYS, Default::endWithCore},
};

Default DefaultOf(int signal) {
    if (signal >= SIGRTMIN && signal <= SIGRTMAX)
        return Default::end;
    const auto found = defaults.find(signal);
    return found == defaults.end() ? Default::ignore : found->second;
}

// What the front end must make of a signal, from its default.
Role ExpectedRole(int signal) {
    if (signal == SIGWINCH)
        return Role::resize;
    switch (DefaultOf(signal)) {
        case Default::end:
            return Role::requestToEnd;
        case Default::endWithCore:
            // Ctrl-\ asks to end as Ctrl-C does; the others come from a fault or a limit.
            return signal == SIGQUIT ? Role::requestToEnd : Role::fault;
        default:
            return Role::leftAlone;
    }
}

std::vector<int> EndingSignals() {
    std::vector<int> signals;
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        if (ExpectedRole(signal) == Role::requestToEnd)
            signals.push_back(signal);
    }
    return signals;
}

bool HandlerIsOurs(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

TEST(TermSignals, EverySignalThatEndsTheProcessIsTakenOverAndTheRestLeftAlone) {
    for (int signal = 1; signal <= SIGRTMAX; ++signal)
        EXPECT_EQ(RoleOf(signal), ExpectedRole(signal)) << signal << " " << strsignal(signal);
    ASSERT_TRUE(Install());
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        if (signal == SIGKILL || signal == SIGSTOP)
            continue;
        EXPECT_EQ(HandlerIsOurs(signal), ExpectedRole(signal) != Role::leftAlone)
            << signal << " " << strsignal(signal);
    }
    Uninstall();
    for (const int signal : EndingSignals())
        EXPECT_FALSE(HandlerIsOurs(signal)) << signal << " " << strsignal(signal);
}

// The real program in a terminal of its own: started, made raw, sent the signal, ended.
struct Started {
    int signal = 0;
    pid_t process = -1;
    int terminal = -1;  // the terminal's master side
    int status = -1;
    bool ended = false;
};

bool IsRaw(int terminal) {
    struct termios modes {};
    return tcgetattr(terminal, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
}

bool IsCooked(int terminal) {
    struct termios modes {};
    return tcgetattr(terminal, &modes) == 0 &&
           (modes.c_lflag & (ICANON | ECHO | ISIG)) == static_cast<tcflag_t>(ICANON | ECHO | ISIG);
}

// Reads what the programs wrote, so that none is held up by a full terminal.
void Drain(std::vector<Started>& runs, int timeoutMs) {
    std::vector<pollfd> watched;
    for (const Started& run : runs)
        watched.push_back({run.terminal, POLLIN, 0});
    if (poll(watched.data(), watched.size(), timeoutMs) <= 0)
        return;
    char bytes[4096];
    for (const pollfd& one : watched) {
        if (one.revents & POLLIN) [[maybe_unused]]
            const ssize_t got = read(one.fd, bytes, sizeof bytes);
    }
}

template <typename Done>
bool WaitUntil(std::vector<Started>& runs, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        bool all = true;
        for (Started& run : runs)
            all = done(run) && all;
        if (all)
            return true;
        Drain(runs, 5);
    }
    return false;
}

TEST(TermSignals, EachSignalThatEndsTheProcessEndsTheRunAndGivesTheTerminalBack) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::vector<int> signals = EndingSignals();
    constexpr std::size_t atOnce = 8;
    for (std::size_t first = 0; first < signals.size(); first += atOnce) {
        std::vector<Started> runs;
        for (std::size_t i = first; i < std::min(signals.size(), first + atOnce); ++i) {
            Started run;
            run.signal = signals[i];
            run.process = forkpty(&run.terminal, nullptr, nullptr, nullptr);
            ASSERT_GE(run.process, 0);
            if (run.process == 0) {
                ::setenv("TERM", "xterm", 1);
                ::setenv("LANG", "C.UTF-8", 1);
                const std::string drive = "C=" + folder.string();
                ::execl(TRIMENSA_BINARY, TRIMENSA_BINARY, "--frontend", "term", "--mute", "--drive",
                        drive.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            runs.push_back(run);
        }
        ASSERT_TRUE(WaitUntil(runs, [](const Started& run) { return IsRaw(run.terminal); }))
            << "a program did not make its terminal raw";
        for (const Started& run : runs)
            ::kill(run.process, run.signal);
        ASSERT_TRUE(WaitUntil(runs, [](Started& run) {
            if (!run.ended && ::waitpid(run.process, &run.status, WNOHANG) == run.process)
                run.ended = true;
            return run.ended;
        })) << "a program did not end";
        for (const Started& run : runs) {
            SCOPED_TRACE(std::to_string(run.signal) + " " + strsignal(run.signal));
            EXPECT_TRUE(WIFEXITED(run.status)) << "ended by a signal instead";
            EXPECT_EQ(WEXITSTATUS(run.status), 128 + run.signal);
            EXPECT_TRUE(IsCooked(run.terminal)) << "the terminal was left raw";
            ::close(run.terminal);
        }
    }
}

}  // namespace
}  // namespace trimensa::termsignals
