#!/bin/sh
# Instructions per run of each measured piece, counted by callgrind in a Release build with
# debug information (build-prof). Usage: bench/profile.sh [COUNT]
set -e
count=${1:-500}
dir=build-prof
cmake -S . -B $dir -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g >/dev/null
cmake --build $dir -j4 --target trimensa_profile >/dev/null
for what in redraw turn span store peer move moveWithClock; do
    out=$dir/callgrind.$what
    valgrind --tool=callgrind --toggle-collect='*ProfiledRun*' --callgrind-out-file=$out \
        $dir/bench/trimensa_profile $what "$count" 2>&1 |
        awk -v what=$what -v n="$count" '/Collected/ { printf "%-7s %10.0f instructions per run\n", what, $4 / n }'
done
echo "details: callgrind_annotate $dir/callgrind.redraw"
