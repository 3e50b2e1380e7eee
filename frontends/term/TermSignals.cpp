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

constexpr std::array<int, 4> handledSignals = {SIGWINCH, SIGTERM, SIGHUP, SIGINT};

std::array<int, 2> wakePipe = {-1, -1};
std::array<struct sigaction, handledSignals.size()> previousActions{};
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

// Only async-signal-safe calls here.
void OnSignal(int signal) {
    const int savedErrno = errno;
    if (signal == SIGWINCH) {
        resized = 1;
    } else if (endingSignal == 0) {
        endingSignal = signal;
    } else {
        // The main flow has not ended the run since the first request: restore and leave now.
        if (haveSavedTerminal)
            tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        [[maybe_unused]] const ssize_t written =
            write(STDOUT_FILENO, emergencyReset.data(), emergencyResetLength);
        _exit(128 + signal);
    }
    Wake();
    errno = savedErrno;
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
    return true;
}

void Uninstall() {
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &previousActions[i], nullptr);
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
