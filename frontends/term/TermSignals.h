#pragma once
// The signals that matter while the program owns the terminal. A resize (SIGWINCH) and a request
// to end (every signal whose default ends the process without a fault: SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGUSR1, SIGUSR2 and
// the real-time signals) are only noted and wake the front end through a pipe, so that it
// redraws, or ends the run and restores the terminal on the main flow. Should a second request to
// end come before that, the handler restores the terminal itself and exits. A fault (SIGSEGV,
// SIGABRT and the like) restores the terminal in the handler and then takes its course. Signals
// that stop, continue or are ignored by default, and those no process may catch, are left alone.

#include <string_view>

namespace trimensa::termsignals {

enum class Role { leftAlone, resize, requestToEnd, fault };

// What the front end does with a signal number (1 to the highest real-time signal).
Role RoleOf(int signal);

// Saves the terminal's settings and installs the handlers; false if the pipe cannot be made.
bool Install();
// Puts the handlers back as they were.
void Uninstall();

// What the handler writes to the terminal before exiting (leave the alternate screen, show the
// cursor, plain colours).
void SetEmergencyReset(std::string_view sequence);

// Readable when a signal has been noted; Drain empties it.
int WakeDescriptor();
void DrainWake();

// True once after each resize.
bool TakeResize();
// The first request to end (its signal number), or 0.
int EndingSignal();

}  // namespace trimensa::termsignals
