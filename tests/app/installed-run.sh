#!/usr/bin/env bash
# The installed program, run from a folder of its own, finds its help files and samples in
# PREFIX/share/trimensa beside its binary, and nowhere else: with that folder gone, neither is
# found. It finds its helper program, the asset library's reader, in PREFIX/libexec/trimensa, and
# the front ends' modules in its library folder.
# Usage: installed-run.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
# CUBE is not on drive C, so Load looks in the data folder; F5 1 shows FUNC.HLP from there.
printf '6CUBE{ENTER}{SNAP loaded}{ENTER}3{F5}1{ENTER}{SNAP help}' >keys.txt
run() {
    rm -rf shots
    env -u TRIMENSA_DATA XDG_DATA_DIRS="$scratch/none" "$scratch/prefix/bin/trimensa" \
        --script keys.txt --dump shots
}
expect() {
    if ! grep -q "$2" "shots/$1.json"; then
        echo "installed-run: $3: snapshot $1 lacks '$2'" >&2
        exit 1
    fi
}
run
expect loaded "FILE LOADED...." "with the data folder installed"
expect help "HELP ON THE FUNCTION KEYS" "with the data folder installed"
rm -rf "$scratch/prefix/share/trimensa"
run
expect loaded "FILE NOT FOUND." "without the data folder"
if grep -q "HELP ON THE FUNCTION KEYS" shots/help.json; then
    echo "installed-run: help shown without the data folder" >&2
    exit 1
fi
# A triangle in AMF, read by the program's own reader: also with the helper program gone.
printf '<amf><object id="0"><mesh><vertices>%s%s%s</vertices><volume><triangle><v1>0</v1><v2>1</v2><v3>2</v3></triangle></volume></mesh></object></amf>\n' \
    '<vertex><coordinates><x>0</x><y>0</y><z>0</z></coordinates></vertex>' \
    '<vertex><coordinates><x>1</x><y>0</y><z>0</z></coordinates></vertex>' \
    '<vertex><coordinates><x>0</x><y>1</y><z>0</z></coordinates></vertex>' >tri.amf
if ! env -u TRIMENSA_ASSET_READER "$scratch/prefix/bin/trimensa" import tri.amf TRI.FIG 2>out.txt ||
    ! grep -q "z up (AMF), 3 points, 3 lines" out.txt; then
    echo "installed-run: an AMF model was not read: $(cat out.txt)" >&2
    exit 1
fi
rm -rf "$scratch/prefix/libexec"
if ! env -u TRIMENSA_ASSET_READER "$scratch/prefix/bin/trimensa" import tri.amf TRI.FIG 2>out.txt ||
    ! grep -q "z up (AMF), 3 points, 3 lines" out.txt; then
    echo "installed-run: without the helper program an AMF model was not read: $(cat out.txt)" >&2
    exit 1
fi
# Each front end's module, found and loaded, says itself why it cannot run here.
front_end() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$scratch/prefix/bin/trimensa" \
        --frontend "$1" </dev/null >/dev/null 2>out.txt || true
    if ! grep -qF "$2" out.txt; then
        echo "installed-run: --frontend $1: $3: $(cat out.txt)" >&2
        exit 1
    fi
}
if [ -n "$(find "$scratch/prefix" -name trimensa-sdl.so)" ]; then
    front_end sdl "no display can be opened" "the window's module was not loaded"
fi
if [ -n "$(find "$scratch/prefix" -name trimensa-term.so)" ]; then
    front_end term "must be a terminal" "the terminal's module was not loaded"
fi
echo "installed-run: the installed program found its data beside its binary, its helper in" \
    "libexec and its modules in its library folder"
