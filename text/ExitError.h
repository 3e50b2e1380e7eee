#pragma once
// What the program was asked to do cannot be done: the one error that reaches the program's
// edge (the command line, a subcommand, a file opened in the page), with the line that says why
// and the exit status the process ends with. app/App.cpp turns it into the status.

#include <string>
#include <utility>

namespace trimensa {

// The exit statuses besides 0 (done): input or output that cannot be used, or a run ended by a
// break or a report; a mistake on the command line.
inline constexpr int exitFailed = 1;
inline constexpr int exitMisused = 2;

struct ExitError {
    explicit ExitError(std::string message, int exitStatus = exitFailed, bool pointsToUsage = false,
                       std::string reason = "")
        : message(std::move(message)),
          exitStatus(exitStatus),
          pointsToUsage(pointsToUsage),
          reason(std::move(reason)) {}

    std::string message;  // one line; it names the file or the option it is about
    int exitStatus;
    // A mistake in the arguments: the line is followed by the way to the usage text.
    bool pointsToUsage;
    // What is wrong without naming the file, for a caller that names it in its own way (a model
    // refused by the importer); empty when the message says it all.
    std::string reason;
};

// A mistake on the command line, pointing to the usage text.
inline ExitError CommandLineMistake(std::string message) {
    return ExitError(std::move(message), exitMisused, true);
}

}  // namespace trimensa
