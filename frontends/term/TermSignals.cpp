#include "frontends/term/TermSignals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace trimensa::termsignals {
namespace {

// The signals whose default ends the process without a fault: each is a request to end the run.
constexpr std::array<int, 13> endingSignals = {SIGTERM, SIGHUP,  SIGINT,   SIGQUIT,   SIGUSR1,
                                               SIGUSR2, SIGPIPE, SIGALRM,  SIGVTALRM, SIGPROF,
                                               SIGIO,   SIGPWR,  SIGSTKFLT};
// Faults, and limits the process ran into: the terminal is restored at once, then the signal
// goes on to whatever handled it before (the default, or a sanitizer's report).
constexpr std::array<int, 9> faultSignals = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL, SIGABRT,
                                             SIGSYS,  SIGTRAP, SIGXCPU, SIGXFSZ};

bool IsOneOf(int signal, const auto& signals) {
    return std::find(signals.begin(), signals.end(), signal) != signals.end();
}

std::array<int, 2> wakePipe = {-1, -1};
// What each signal did before Install, for those it took over.
std::array<struct sigaction, NSIG> previousActions{};
std::array<bool, NSIG> takenOver{};
struct termios savedTerminal {};
bool haveSavedTerminal = false;
std::array<char, 256> emergencyReset{};
std::size_t emergencyResetLength = 0;

volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t endingSignal = 0;

void Wake() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
}

// Only async-signal-safe calls in the handlers.
void RestoreNow() {
    if (haveSavedTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, emergencyReset.data(), emergencyResetLength);
}

void OnSignal(int signal) {
    const int savedErrno = errno;
    if (signal == SIGWINCH) {
        resized = 1;
    } else if (endingSignal == 0) {
        endingSignal = signal;
    } else {
        // The main flow has not ended the run since the first request: restore and leave now.
        RestoreNow();
        _exit(128 + signal);
    }
    Wake();
    errno = savedErrno;
}

void OnFatalSignal(int signal) {
    RestoreNow();
    sigaction(signal, &previousActions[static_cast<std::size_t>(signal)], nullptr);
    // Delivered once this handler returns; a fault also recurs as its instruction runs again.
    raise(signal);
}

}  // namespace

Role RoleOf(int signal) {
    if (signal == SIGWINCH)
        return Role::resize;
    if (IsOneOf(signal, faultSignals))
        return Role::fault;
    if (IsOneOf(signal, endingSignals) || (signal >= SIGRTMIN && signal <= SIGRTMAX))
        return Role::requestToEnd;
    return Role::leftAlone;
}

bool Install() {
    if (pipe2(wakePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    haveSavedTerminal = tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
    resized = 0;
    endingSignal = 0;
    struct sigaction noted {};
    noted.sa_handler = OnSignal;
    sigemptyset(&noted.sa_mask);
    struct sigaction fault {};
    fault.sa_handler = OnFatalSignal;
    sigemptyset(&fault.sa_mask);
    fault.sa_flags = 0;
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        const Role role = RoleOf(signal);
        if (role == Role::resize || role == Role::requestToEnd)
            sigaddset(&noted.sa_mask, signal);
    }
    noted.sa_flags = SA_RESTART;
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        const Role role = RoleOf(signal);
        const std::size_t at = static_cast<std::size_t>(signal);
        if (role == Role::leftAlone)
            continue;
        takenOver[at] =
            sigaction(signal, role == Role::fault ? &fault : &noted, &previousActions[at]) == 0;
    }
    return true;
}

void Uninstall() {
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        const std::size_t at = static_cast<std::size_t>(signal);
        if (takenOver[at])
            sigaction(signal, &previousActions[at], nullptr);
        takenOver[at] = false;
    }
    for (int& end : wakePipe) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

void SetEmergencyReset(std::string_view sequence) {
    emergencyResetLength = std::min(sequence.size(), emergencyReset.size());
    std::copy_n(sequence.begin(), emergencyResetLength, emergencyReset.begin());
}

int WakeDescriptor() {
    return wakePipe[0];
}

void DrainWake() {
    std::array<char, 64> bytes;
    while (read(wakePipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

bool TakeResize() {
    if (!resized)
        return false;
    resized = 0;
    return true;
}

int EndingSignal() {
    return endingSignal;
}

}  // namespace trimensa::termsignals
