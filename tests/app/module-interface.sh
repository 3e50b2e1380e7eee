#!/usr/bin/env bash
# The front ends' modules meet the program through the one C table of console/FrontEndModule.h
# and nothing else: the program exports none of its own symbols (only the C++ run-time's, which
# the shared libraries it links may take over), each module exports the one entry and needs
# nothing of the program's. A module of another interface version or another build, or one of
# the older kind that called into the program, is refused in one line with status 2; a module
# of this build and version is opened through its table.
# Usage: module-interface.sh BUILD_DIR SOURCE_DIR C_COMPILER
set -euo pipefail
build="$(realpath "$1")"
source="$(realpath "$2")"
compiler="$3"
binary="$build/app/trimensa"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "module-interface: $*" >&2
    exit 1
}

# What the program exports: nothing of its own; only the C++ run-time's templates and objects
# (std::, in their mangled names), the C library's markers and, in a sanitized build, the
# sanitizers' own.
allowed='^_Z(T[VTIS])?(NK?)?St|^(__asan_|__ubsan_|__lsan_|__sanitizer_)'
allowed+='|^(_IO_stdin_used|__libc_single_threaded|__bss_start|_edata|_end|__data_start|data_start|_init|_fini)$'
nm -D --defined-only "$binary" | awk '{print $3}' | sed 's/@.*//' >"$scratch/exports"
echo "module-interface: the program exports $(wc -l <"$scratch/exports") symbols"
if grep -Ev "$allowed" "$scratch/exports" | c++filt >"$scratch/own"; [ -s "$scratch/own" ]; then
    fail "the program exports symbols of its own: $(head -5 "$scratch/own" | tr '\n' ' ')"
fi
modules=0
for module in "$build"/app/trimensa-*.so; do
    [ -e "$module" ] || continue
    modules=$((modules + 1))
    exported=$(nm -D --defined-only "$module" | awk '{print $3}' | tr '\n' ' ')
    [ "$exported" = "trimensa_front_end_v1 " ] ||
        fail "$(basename "$module") exports '$exported', not trimensa_front_end_v1 alone"
    if nm -D --undefined-only "$module" | awk '{print $2}' | c++filt | grep -E 'trimensa' \
        >"$scratch/needs"; then
        fail "$(basename "$module") needs the program's symbols: $(tr '\n' ' ' <"$scratch/needs")"
    fi
done
echo "module-interface: $modules modules export the one entry and need nothing of the program's"

# Modules made here: the program alone in a folder, with a module beside it as the terminal's.
build_id=$(sed -n 's/.*trimensa_build_id\[\] = "\([0-9a-f]*\)".*/\1/p' \
    "$build/frontends/generated/BuildId.cpp")
[ -n "$build_id" ] || fail "the build's id is not found"
mkdir "$scratch/alone"
cp "$binary" "$scratch/alone/"
fake() {
    # fake VERSION BUILD_ID [WAIT]: a table whose open refuses with "the fake refuses", or, given
    # WAIT (the body of its wait for input), opens a front end that does that.
    local opened="NULL"
    [ -n "${3:-}" ] && opened="(trimensa_front_end*)&table"
    cat >"$scratch/fake.c" <<C
#include "console/FrontEndModule.h"
#include <stddef.h>
static const trimensa_front_end_v1_table table;
static trimensa_front_end* open_fake(const trimensa_front_end_options* options,
                                     const char** refusal) {
    (void)options;
    *refusal = "the fake refuses";
    return $opened;
}
static int wait_fake(trimensa_front_end* front_end, trimensa_console* console,
                     trimensa_front_end_ending* ending) {
    (void)front_end, (void)console, (void)ending;
    ${3:-return trimensa_front_end_returned;}
}
static int returned(trimensa_front_end* front_end, trimensa_console* console,
                    trimensa_front_end_ending* ending) {
    (void)front_end, (void)console, (void)ending;
    return trimensa_front_end_returned;
}
static int pause_fake(trimensa_front_end* front_end, trimensa_console* console, int milliseconds,
                      trimensa_front_end_ending* ending) {
    (void)milliseconds;
    return returned(front_end, console, ending);
}
static int finish_fake(trimensa_front_end* front_end, trimensa_console* console, int status,
                       trimensa_front_end_ending* ending) {
    (void)status;
    return returned(front_end, console, ending);
}
static void close_fake(trimensa_front_end* front_end) { (void)front_end; }
static const trimensa_front_end_v1_table table = {$1, "$2", open_fake, wait_fake, returned,
                                                  pause_fake, returned, finish_fake, close_fake};
const trimensa_front_end_v1_table* trimensa_front_end_v1(void) { return &table; }
C
    "$compiler" -x c -std=c11 -Wall -Werror -shared -fPIC -I"$source" "$scratch/fake.c" \
        -o "$scratch/alone/trimensa-term.so" 2>"$scratch/cc" || fail "fake: $(cat "$scratch/cc")"
}
old() {
    # old SOURCE: a module of the older kind, in C.
    printf '%s\n' "$1" >"$scratch/old.c"
    "$compiler" -x c -std=c11 -shared -fPIC "$scratch/old.c" -o "$scratch/alone/trimensa-term.so" \
        2>"$scratch/cc" || fail "old: $(cat "$scratch/cc")"
}
expect() {
    # expect CASE LINE [STATUS]: the program says that one line and ends with STATUS (2).
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/alone/trimensa" --frontend term </dev/null \
        >/dev/null 2>"$scratch/err" || status=$?
    if [ "$status" -ne "${3:-2}" ] || [ "$(wc -l <"$scratch/err")" -ne 1 ] ||
        ! grep -qxF "$2" "$scratch/err"; then
        fail "$1: status $status and: $(cat "$scratch/err"); expected status ${3:-2} and: $2"
    fi
}
other="trimensa: --frontend term: the terminal's module $scratch/alone/trimensa-term.so was built for another TRIMENSA build; install the program and its modules from one build"
fake TRIMENSA_FRONT_END_INTERFACE "$build_id"
expect "a module of this build" \
    "trimensa: --frontend term: the fake refuses; run it in a terminal such as xterm, or use --script KEYS"
fake TRIMENSA_FRONT_END_INTERFACE "0123456789abcdef0123456789abcdef"
expect "a module of another build" "$other"
fake "TRIMENSA_FRONT_END_INTERFACE + 1" "$build_id"
expect "a module of another interface version" "$other"
old 'void trimensa_open_front_end(void) {}'
expect "a module of the older kind" "$other"
old 'void _ZN8trimensa8Keyboard5pressEv(void); void trimensa_open_front_end(void) { _ZN8trimensa8Keyboard5pressEv(); }'
expect "a module of the older kind that needs the program's symbols" "$other"
# Through the table of a module of this build: the end of the run with its status, and a
# failure of the front end, reported as the program's own.
fake TRIMENSA_FRONT_END_INTERFACE "$build_id" \
    'ending->failure = "the fake fails"; return trimensa_front_end_failed;'
expect "a front end that fails" "trimensa: the fake fails" 1
fake TRIMENSA_FRONT_END_INTERFACE "$build_id" \
    'ending->exit_status = 7; return trimensa_front_end_ended;'
status=0
"$scratch/alone/trimensa" --frontend term </dev/null >/dev/null 2>"$scratch/err" || status=$?
[ "$status" -eq 7 ] && [ ! -s "$scratch/err" ] ||
    fail "a front end that ends the run with status 7: status $status and: $(cat "$scratch/err")"
echo "module-interface: modules of another build or version are refused in one line; the table carries a run's end and a failure"
