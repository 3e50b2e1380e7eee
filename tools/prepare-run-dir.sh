#!/usr/bin/env bash
# Makes the folder `make run` starts the program in, copying the help files and the sample
# figures into it once; files saved there are kept between runs.
set -euo pipefail
dir="$1"
top="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$dir"
for f in "$top"/data/*; do
    [ -f "$f" ] || continue
    [ -e "$dir/$(basename "$f")" ] || cp "$f" "$dir/"
done
