#!/bin/bash
# The terminal's cost of a moved frame: the program under tmux at 170 x 55 (the picture at its
# full 160 x 50) with the sample VASE in view, 200 cursor-key moves 50 ms apart (each shown as a
# frame of its own); prints the CPU a moved frame. Not a test: the figure goes into the README.
# Usage: bench/term.sh [PROGRAM]   (default build-bench/app/trimensa)
set -euo pipefail
program=$(realpath "${1:-build-bench/app/trimensa}")
data=$(realpath "$(dirname "$0")/../data")
work=$(mktemp -d)
cp "$data"/*.FIG "$work"/
socket=trimensa-term-$$
ticks=$(getconf CLK_TCK)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
tm() { tmux -L "$socket" "$@"; }
wait_for() {
    for _ in $(seq 300); do
        tm capture-pane -p -t term | grep -q "$1" && return 0
        sleep 0.1
    done
    echo "timed out waiting for: $1" >&2
    exit 1
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
tm new-session -d -s term -x 170 -y 55 -c "$work" \
    "exec '$program' --frontend term --mute --drive A=$work --drive C=$work"
pid=$(tm display -p -t term '#{pane_pid}')
wait_for "TYPE OPTION"
tm send-keys -t term 6
wait_for "NAME OF FILE TO LOAD"
tm send-keys -t term -l VASE
tm send-keys -t term Enter
wait_for "PRESS ENTER"
tm send-keys -t term Enter
wait_for "TYPE OPTION"
tm send-keys -t term 3
wait_for "F1-MENU"
sleep 1
moves=200
start=$(cpu_ticks "$pid")
for i in $(seq $moves); do
    if [ $((i % 2)) -eq 0 ]; then tm send-keys -t term Left; else tm send-keys -t term Right; fi
    sleep 0.05
done
sleep 1
used=$(($(cpu_ticks "$pid") - start))
awk -v t="$used" -v hz="$ticks" -v n=$moves \
    'BEGIN { printf "terminal at 170 x 55: %.2f ms of CPU a moved frame (%d moves)\n", 1000 * t / hz / n, n }'
tm send-keys -t term F1
wait_for "TYPE OPTION"
tm send-keys -t term 8
