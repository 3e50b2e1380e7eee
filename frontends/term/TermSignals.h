#pragma once
// The signals that matter while the program owns the terminal. A resize (SIGWINCH) and a request
// to end (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM: every signal whose
// default ends the process) are only noted and wake the front end through a pipe, so that it
// redraws, or ends the run and restores the terminal on the main flow. Should a second request
// to end come before that, the handler restores the terminal itself and exits. A fault (SIGSEGV,
// SIGABRT and the like) restores the terminal in the handler and then takes its course.

#include <string_view>

namespace trimensa::termsignals {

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
