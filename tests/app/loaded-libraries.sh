#!/usr/bin/env bash
# What the program loads when no window or terminal is used: the subcommands and a key script
# load neither front end's libraries nor the asset library's (which only its helper program
# links), and 20 shared libraries at most, as the dynamic loader reports them. The front ends'
# modules load when chosen, and one that is missing or cannot be loaded is named in one line with
# status 2.
# Usage: loaded-libraries.sh BUILD_DIR DATA_DIR
set -euo pipefail
build="$(realpath "$1")"
binary="$build/app/trimensa"
data="$(realpath "$2")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' >tri.obj
printf '6CUBE{ENTER}{SNAP loaded}' >keys.txt
most=20
heavy='libSDL2|libX11|libxcb|libwayland|libpulse|libasound|libncurses|libtinfo|libsixel|libassimp'
check() {
    local name="$1"
    shift
    LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/loader" "$binary" "$@" >/dev/null 2>"$scratch/err" ||
        { echo "loaded-libraries: $name failed: $(cat "$scratch/err")" >&2; exit 1; }
    # One line "file=NAME [0];  generating link map" for each shared object the loader maps.
    sed -n 's/.*file=\([^ ]*\) \[0\];  generating link map.*/\1/p' "$scratch"/loader.* | sort -u \
        >"$scratch/loaded"
    rm -f "$scratch"/loader.*
    local count
    count=$(wc -l <"$scratch/loaded")
    if grep -Eq "$heavy" "$scratch/loaded"; then
        echo "loaded-libraries: $name loads a front end's or the asset library's libraries:" >&2
        grep -E "$heavy" "$scratch/loaded" >&2
        exit 1
    fi
    if [ "$count" -gt "$most" ]; then
        echo "loaded-libraries: $name loads $count shared libraries, more than $most:" >&2
        cat "$scratch/loaded" >&2
        exit 1
    fi
    echo "loaded-libraries: $name loads $count shared libraries"
}
check "render" render "$data/CUBE.FIG" cube.png
check "render of a model" render tri.obj tri.png
check "export" export "$data/CUBE.FIG" cube.obj
check "import" import tri.obj TRI.FIG
check "a key script" --script keys.txt --drive C=. --dump shots

# The modules load when chosen: each says itself why it cannot run here.
expect() {
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" </dev/null >/dev/null 2>err.txt ||
        status=$?
    if [ "$status" -ne "$expected_status" ] || ! grep -qF "$expected" err.txt; then
        echo "loaded-libraries: '$*' gave status $status and: $(cat err.txt)" >&2
        echo "loaded-libraries: expected status $expected_status and '$expected'" >&2
        exit 1
    fi
}
expected_status=2
if [ -e "$build/app/trimensa-sdl.so" ]; then
    expected="trimensa: --frontend sdl: no display can be opened" expect "$binary" --frontend sdl
fi
if [ -e "$build/app/trimensa-term.so" ]; then
    expected="trimensa: --frontend term: standard input and output must be a terminal" \
        expect "$binary" --frontend term
    # The program alone, without its modules.
    mkdir alone
    cp "$binary" alone/
    expected="trimensa: --frontend term: the terminal's module trimensa-term.so is not installed beside the program (looked in $scratch/alone and " \
        expect alone/trimensa --frontend term
    expected="and the terminal's module trimensa-term.so is not installed beside the program" \
        expect alone/trimensa
    # A module that is no shared object.
    echo "no module" >alone/trimensa-term.so
    expected="trimensa: --frontend term: the terminal's module $scratch/alone/trimensa-term.so cannot be loaded: " \
        expect alone/trimensa --frontend term
fi
echo "loaded-libraries: the front ends' modules load when chosen; a missing or broken one is named"
