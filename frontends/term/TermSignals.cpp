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

// A resize, and the signals whose default ends the process: each is a request to end the run.
constexpr std::array<int, 9> handledSignals = {SIGWINCH, SIGTERM, SIGHUP,  SIGINT, SIGQUIT,
                                               SIGUSR1,  SIGUSR2, SIGPIPE, SIGALRM};
// Faults, and limits the process ran into: the terminal is restored at once, then the signal
// goes on to whatever handled it before (the default, or a sanitizer's report).
constexpr std::array<int, 9> fatalSignals = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL, SIGABRT,
                                             SIGSYS,  SIGTRAP, SIGXCPU, SIGXFSZ};

std::array<int, 2> wakePipe = {-1, -1};
std::array<struct sigaction, handledSignals.size()> previousActions{};
std::array<struct sigaction, fatalSignals.size()> previousFatalActions{};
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
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        if (fatalSignals[i] == signal)
            sigaction(signal, &previousFatalActions[i], nullptr);
    }
    // Delivered once this handler returns; a fault also recurs as its instruction runs again.
    raise(signal);
}

}  // namespace

bool Install() {
    if (pipe2(wakePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    haveSavedTerminal = tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
    resized = 0;
    endingSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : handledSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &action, &previousActions[i]);
    struct sigaction fatal {};
    fatal.sa_handler = OnFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = 0;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &fatal, &previousFatalActions[i]);
    return true;
}

void Uninstall() {
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &previousActions[i], nullptr);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &previousFatalActions[i], nullptr);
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
