#!/bin/bash
# Idle cost and memory of the program in the terminal (under tmux) and in the window (under
# Xvfb, when the program has the window built in). Not part of CI; the figures go into the
# doc/performance.md. Usage: bench/idle.sh [PROGRAM]   (default build/app/trimensa)
#
# CPU: utime+stime from /proc/PID/stat over 5 s, at the main menu and in the view of the
# 500-point sample VASE. Memory: VmRSS from /proc/PID/status after the first drawing and after
# 10 000 cursor-key moves (each starts a redraw), sent a few at a time so that the 15-key buffer
# never overflows. Then the same in-process by trimensa_profile (of the same build folder), when
# it is built.
set -euo pipefail
program=$(realpath "${1:-build/app/trimensa}")
data=$(realpath "$(dirname "$0")/../data")
work=$(mktemp -d)
cp "$data"/*.FIG "$data"/*.HLP "$work"/
socket=trimensa-idle-$$
ticks=$(getconf CLK_TCK)
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
# Percent of one core used by PID over 5 s.
idle_cpu() {
    local before after
    before=$(cpu_ticks "$1")
    sleep 5
    after=$(cpu_ticks "$1")
    awk -v t=$((after - before)) -v hz="$ticks" 'BEGIN { printf "%.2f %%", 100 * t / hz / 5 }'
}
# Waits until the CPU time of PID stands still for half a second.
settle() {
    local last now
    last=$(cpu_ticks "$1")
    while sleep 0.5; do
        now=$(cpu_ticks "$1")
        [ "$now" = "$last" ] && return
        last=$now
    done
}

# --- The terminal
tm() { tmux -L "$socket" "$@"; }
screen_has() { tm capture-pane -p -t idle | grep -q "$1"; }
wait_for() {
    for _ in $(seq 300); do
        screen_has "$1" && return 0
        sleep 0.1
    done
    echo "timed out waiting for: $1" >&2
    exit 1
}
tm new-session -d -s idle -x 100 -y 40 -c "$work" \
    "exec '$program' --frontend term --mute --drive A=$work --drive C=$work"
pid=$(tm display -p -t idle '#{pane_pid}')
wait_for "TYPE OPTION"
settle "$pid"
echo "terminal, main menu:       $(idle_cpu "$pid") of one core over 5 s"
tm send-keys -t idle 6
wait_for "NAME OF FILE TO LOAD"
tm send-keys -t idle -l VASE
tm send-keys -t idle Enter
wait_for "PRESS ENTER"
tm send-keys -t idle Enter
wait_for "TYPE OPTION"
tm send-keys -t idle 3
wait_for "F1-MENU"
settle "$pid"
echo "terminal, view of VASE:    $(idle_cpu "$pid") of one core over 5 s"
first=$(rss_kb "$pid")
start=$(cpu_ticks "$pid")
for _ in $(seq 2500); do
    tm send-keys -t idle Left Right Left Right
    sleep 0.01
done
settle "$pid"
used=$(($(cpu_ticks "$pid") - start))
echo "terminal, VmRSS after the first drawing: $first kB, after 10 000 moves: $(rss_kb "$pid") kB" \
    "(the moves took $(awk -v t="$used" -v hz="$ticks" 'BEGIN { printf "%.2f", t / hz }') s of CPU)"
tm send-keys -t idle F1
wait_for "TYPE OPTION"
tm send-keys -t idle 8
tm kill-server 2>/dev/null || true

# --- The window
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    display=:$((90 + $$ % 100))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    (cd "$work" && DISPLAY=$display exec "$program" --frontend sdl --mute --drive A="$work" \
        --drive C="$work" >"$work/window.log" 2>&1) &
    window=$!
    sleep 2
    if kill -0 "$window" 2>/dev/null; then
        sleep 10  # the title screen
        settle "$window"
        echo "window, main menu:         $(idle_cpu "$window") of one core over 5 s"
        # Keys through XTEST to the focused window (SDL ignores keys sent to a window).
        win=$(DISPLAY=$display xdotool search --pid "$window" | tail -1)
        DISPLAY=$display xdotool windowfocus --sync "$win" || true
        key() { DISPLAY=$display xdotool key "$@"; }
        key 6; sleep 0.5
        DISPLAY=$display xdotool type VASE; key Return; sleep 0.5
        key Return; sleep 0.5
        key 3; sleep 1
        settle "$window"
        echo "window, view of VASE:      $(idle_cpu "$window") of one core over 5 s"
        first=$(rss_kb "$window")
        start=$(cpu_ticks "$window")
        for _ in $(seq 2500); do
            key Left Right Left Right
            sleep 0.01
        done
        settle "$window"
        used=$(($(cpu_ticks "$window") - start))
        echo "window, VmRSS after the first drawing: $first kB, after 10 000 moves: $(rss_kb "$window") kB" \
            "(the moves took $(awk -v t="$used" -v hz="$ticks" 'BEGIN { printf "%.2f", t / hz }') s of CPU)"
        key F12  # a screenshot, to see where the keys went
        sleep 1
        ls "$work"/*.[pP][nN][gG] 2>/dev/null | head -1 | xargs -r -I{} cp {} "${TMPDIR:-/tmp}/trimensa-idle-window.png"
        kill "$window"
    else
        echo "window: not measured ($(head -1 "$work/window.log"))"
    fi
fi

# --- In-process: the heap and VmRSS after one move and after 10 000 (no front end at all)
profile=$(dirname "$program")/../bench/trimensa_profile
if [ -x "$profile" ]; then
    "$profile" memory 10000
fi
