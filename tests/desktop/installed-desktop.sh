#!/usr/bin/env bash
# The desktop's view of the installed program: its launcher and metadata valid, a figure file
# known by its content (and another program's .fig drawing not claimed), the thumbnailer's own
# command making a PNG of the size asked, and bash completing its words.
# Debian's python3 reads the file types (python3-xdg). Usage: installed-desktop.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
fail() {
    echo "installed-desktop: $*" >&2
    exit 1
}

desktop-file-validate "$share/applications/org.trimensa.Trimensa.desktop" ||
    fail "the desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$share/metainfo/org.trimensa.Trimensa.metainfo.xml" \
    >"$scratch/appstream.txt" 2>&1 || fail "AppStream: $(cat "$scratch/appstream.txt")"
grep -q '^Exec=trimensa %f$' "$share/applications/org.trimensa.Trimensa.desktop" ||
    fail "the launcher does not hand the program its file"
for size in 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/org.trimensa.Trimensa.png"
    [ -f "$icon" ] || fail "no icon of $size"
done

# The file type: the program's figures by their content, another program's .fig by its own.
update-mime-database "$share/mime" >"$scratch/mime.txt" 2>&1 || fail "update-mime-database: $(cat "$scratch/mime.txt")"
cp "$source_dir/data/CUBE.FIG" "$scratch/cube.fig"
cp "$source_dir/data/VASE.FIG" "$scratch/VASE.FIG"
printf '#FIG 3.2  Produced by xfig version 3.2.8\nLandscape\nCenter\nMetric\n' >"$scratch/drawing.fig"
types="$(XDG_DATA_DIRS="$share:/usr/share" /usr/bin/python3 - "$scratch" <<'PY'
import sys
from xdg import Mime
for name in ("cube.fig", "VASE.FIG", "drawing.fig"):
    print(name, Mime.get_type2(sys.argv[1] + "/" + name))
PY
)"
echo "$types" | grep -qx 'cube.fig application/x-trimensa-figure' || fail "cube.fig: $types"
echo "$types" | grep -qx 'VASE.FIG application/x-trimensa-figure' || fail "VASE.FIG: $types"
echo "$types" | grep -q '^drawing.fig application/x-trimensa-figure$' &&
    fail "another program's drawing is claimed: $types"

# The thumbnailer, run as a file manager runs it: %i the file, %o the picture, %s the size.
exec_line="$(sed -n 's/^Exec=//p' "$share/thumbnailers/trimensa.thumbnailer")"
for size in 128 256; do
    command="${exec_line//%i/$scratch/VASE.FIG}"
    command="${command//%o/$scratch/thumbnail-$size}"
    command="${command//%s/$size}"
    PATH="$prefix/bin:$PATH" bash -c "$command" || fail "the thumbnailer failed: $command"
    got="$(/usr/bin/python3 - "$scratch/thumbnail-$size" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
print("%dx%d" % struct.unpack(">II", data[16:24]))
PY
)"
    [ "$got" = "${size}x$((size * 200 / 320))" ] || fail "a thumbnail of $size is $got"
done

# bash completion: subcommands, option values and files.
cd "$scratch"
result="$(bash -c '
source "$1"
complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _trimensa; echo "${COMPREPLY[*]}"; }
complete_words trimensa ren
complete_words trimensa render VASE.FIG spin.gif --axis ""
complete_words trimensa render VA
complete_words trimensa render VASE.FIG --hid
complete_words trimensa render part.stl part.png --up ""
complete_words trimensa mea
complete_words trimensa export VASE.FIG vase.stl --str
complete_words trimensa render VASE.FIG vase.png --eye ""
complete_words trimensa measure VASE.FIG 1 2 --a
' _ "$share/bash-completion/completions/trimensa")"
expected="render
x y z
VASE.FIG
--hidden-lines
x y z auto
measure
--struts
left right
--all"
[ "$result" = "$expected" ] || fail "bash completion gave: $result"
echo "installed-desktop: launcher, metadata, file type, thumbnailer and completion hold"
