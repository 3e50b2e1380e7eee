#pragma once
// A front end whose libraries are heavy (the window's, the terminal's) is a module of its own, a
// shared object the program loads only when that front end is chosen: a subcommand or a key
// script never loads them. The module gives the program one C function, trimensa_front_end_v1,
// that returns a table of plain data and C function pointers; nothing else crosses, no C++ type,
// no exception, and the program exports no symbol for the module to call.
//
// The module holds its own copy of the Console's code it uses (screen, keyboard, speaker, frame
// pacing, PNG files) and works on the program's Console through the handle passed to each call.
// That is sound only when both copies come from one build: the table names the build it comes
// from, and the program refuses a module of another interface version or another build.
//
// This header is the interface: its first part is plain C, so that anything able to make a
// shared object of C functions can be checked against it.

#ifdef __cplusplus
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "console/Host.h"
extern "C" {
#endif

// Moves on with every change to the table below or to what its functions mean.
#define TRIMENSA_FRONT_END_INTERFACE 2

// The program's Console, as a handle: the module's own Console code works on it.
typedef struct trimensa_console trimensa_console;
// A front end the module has opened, as a handle.
typedef struct trimensa_front_end trimensa_front_end;

// What the user asked of every front end on the command line (FrontEndOptions).
typedef struct trimensa_front_end_options {
    int mute;
    int stretch;   // the terminal's picture takes the terminal's shape rather than 4:3
    int graphics;  // TerminalGraphics: 0 automatic, 1 sixel, 2 kitty, 3 braille
} trimensa_front_end_options;

// How a call into the front end returned: done; or the run ends, with `ending->exit_status`; or
// the front end failed, `ending->failure` saying why (a text the module keeps to its next call),
// or ran out of memory.
enum {
    trimensa_front_end_returned = 0,
    trimensa_front_end_ended = 1,
    trimensa_front_end_failed = 2,
    trimensa_front_end_out_of_memory = 3
};
typedef struct trimensa_front_end_ending {
    int exit_status;
    const char* failure;
} trimensa_front_end_ending;

typedef struct trimensa_front_end_v1_table {
    // These two come first in every version of the table, so that any program can tell a module
    // that is not its own.
    int interface_version;  // TRIMENSA_FRONT_END_INTERFACE
    const char* build_id;   // trimensa_build_id of the build that made the module
    // Opens the front end, or returns null with `*refusal` set to why it cannot run here ("no
    // display can be opened"), a text that lives as long as the module.
    trimensa_front_end* (*open)(const trimensa_front_end_options* options, const char** refusal);
    // Host's waitForInput, takeNotice, pause, drawn and finish; each returns how it returned.
    int (*wait_for_input)(trimensa_front_end* front_end, trimensa_console* console,
                          trimensa_front_end_ending* ending);
    int (*take_notice)(trimensa_front_end* front_end, trimensa_console* console,
                       trimensa_front_end_ending* ending);
    int (*pause)(trimensa_front_end* front_end, trimensa_console* console, int milliseconds,
                 trimensa_front_end_ending* ending);
    int (*drawn)(trimensa_front_end* front_end, trimensa_console* console,
                 trimensa_front_end_ending* ending);
    int (*finish)(trimensa_front_end* front_end, trimensa_console* console, int status,
                  trimensa_front_end_ending* ending);
    // Closes the front end opened by `open`.
    void (*close)(trimensa_front_end* front_end);
    // Shows the line (why the program cannot start) where a person who started it from a file
    // manager sees it, and returns once it has been read: 1, or 0 when it cannot be shown. Null
    // in a module of a front end that has no such way (the terminal's).
    int (*show_failure)(const char* line);
} trimensa_front_end_v1_table;

// The one function a module gives, under this name.
typedef const trimensa_front_end_v1_table* trimensa_front_end_v1_function(void);
#define TRIMENSA_FRONT_END_ENTRY "trimensa_front_end_v1"
trimensa_front_end_v1_function trimensa_front_end_v1;

// The id of this build (a hash of the Console's code that the program and the modules both
// hold), linked into the program and into every module.
extern const char trimensa_build_id[];

#ifdef __cplusplus
}  // extern "C"

namespace trimensa {

// A front end opened, or why there is none: "standard input and output must be ...".
struct FrontEndOpening {
    std::unique_ptr<Host> host;
    std::string refusal;
};

// The module's side: the table of the front end that `openHost` opens, given as
//     extern "C" const trimensa_front_end_v1_table* trimensa_front_end_v1() {
//         return trimensa::FrontEndTable<OpenTheFrontEnd>();
//     }
// Every way out of a host's call becomes a returned code here: the end of the run (ProgramEnd)
// with its exit status, or a failure with its message, which the program reports as its own.
using OpenHostFunction = FrontEndOpening(const FrontEndOptions& options);

namespace front_end_module {

inline Host& HostOf(trimensa_front_end* front_end) {
    return *reinterpret_cast<Host*>(front_end);
}
inline Console& ConsoleOf(trimensa_console* console) {
    return *reinterpret_cast<Console*>(console);
}

template <typename Call>
int Returned(Call&& call, trimensa_front_end_ending* ending) noexcept {
    // The module's own, kept to the next call; a copy that needs no memory.
    static char failure[256];
    const auto keep = [](const char* text) { std::snprintf(failure, sizeof failure, "%s", text); };
    try {
        call();
        return trimensa_front_end_returned;
    } catch (const ProgramEnd& end) {
        ending->exit_status = end.exitStatus;
        return trimensa_front_end_ended;
    } catch (const std::bad_alloc&) {
        return trimensa_front_end_out_of_memory;
    } catch (const std::exception& error) {
        keep(error.what());
    } catch (...) {
        keep("an unexpected failure ended the program");
    }
    ending->failure = failure;
    return trimensa_front_end_failed;
}

}  // namespace front_end_module

// A front end's own way of showing why the program cannot start (see show_failure).
using ShowFailureFunction = bool(const char* line);

template <OpenHostFunction* openHost, ShowFailureFunction* showFailure = nullptr>
const trimensa_front_end_v1_table* FrontEndTable() {
    using namespace front_end_module;
    static const trimensa_front_end_v1_table table = {
        TRIMENSA_FRONT_END_INTERFACE,
        trimensa_build_id,
        [](const trimensa_front_end_options* options, const char** refusal) noexcept {
            FrontEndOptions chosen;
            chosen.mute = options->mute != 0;
            chosen.stretch = options->stretch != 0;
            chosen.graphics = static_cast<TerminalGraphics>(options->graphics);
            // The module's own, kept to the next opening.
            static std::string refused;
            FrontEndOpening opening;
            try {
                opening = openHost(chosen);
            } catch (const std::exception& failed) {
                opening.refusal = failed.what();
            }
            refused = std::move(opening.refusal);
            *refusal = refused.c_str();
            return reinterpret_cast<trimensa_front_end*>(opening.host.release());
        },
        [](trimensa_front_end* front_end, trimensa_console* console,
           trimensa_front_end_ending* ending) noexcept {
            return Returned([&] { HostOf(front_end).waitForInput(ConsoleOf(console)); }, ending);
        },
        [](trimensa_front_end* front_end, trimensa_console* console,
           trimensa_front_end_ending* ending) noexcept {
            return Returned([&] { HostOf(front_end).takeNotice(ConsoleOf(console)); }, ending);
        },
        [](trimensa_front_end* front_end, trimensa_console* console, int milliseconds,
           trimensa_front_end_ending* ending) noexcept {
            return Returned([&] { HostOf(front_end).pause(ConsoleOf(console), milliseconds); },
                            ending);
        },
        [](trimensa_front_end* front_end, trimensa_console* console,
           trimensa_front_end_ending* ending) noexcept {
            return Returned([&] { HostOf(front_end).drawn(ConsoleOf(console)); }, ending);
        },
        [](trimensa_front_end* front_end, trimensa_console* console, int status,
           trimensa_front_end_ending* ending) noexcept {
            return Returned([&] { HostOf(front_end).finish(ConsoleOf(console), status); }, ending);
        },
        [](trimensa_front_end* front_end) noexcept { delete &HostOf(front_end); },
        showFailure == nullptr ? nullptr : +[](const char* line) noexcept -> int {
            try {
                return showFailure(line) ? 1 : 0;
            } catch (...) {
                return 0;
            }
        },
    };
    return &table;
}

}  // namespace trimensa

#endif
