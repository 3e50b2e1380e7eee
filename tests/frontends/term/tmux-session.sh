#!/usr/bin/env bash
# The terminal front end as a person uses it: the real program in tmux at 170x55, keys sent with
# send-keys, the screen read back with capture-pane (with -e for its colours). Every wait polls
# the screen until what is expected shows, so slow machines only take longer; the time limits
# are generous upper bounds for a busy machine, never pauses.
#
# The tmux server is this script's own child on a socket of its own (not a daemon), so that it,
# and the programs in its panes, end with the script however the script ends: killed by a test
# runner at its time limit they are in the process tree that is killed; stopped by a signal or
# ending, the script ends the server itself.
#
# Usage: tmux-session.sh TRIMENSA_BINARY
set -euo pipefail

binary=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
export LC_ALL=C.UTF-8  # so that the shell counts characters, not bytes
unset TMUX

work=$(mktemp -d -t trimensa-tmux.XXXXXX)
sock=$work/tmux.sock
session=""
server=""
cleanup() {
    if [[ -n $server ]]; then
        tmux -S "$sock" kill-server 2>/dev/null || true
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 130' INT

timeout_s=${TERM_TEST_TIMEOUT:-60}
width=170
height=55

# --- Helpers

tm() { tmux -S "$sock" "$@"; }
screen() { tm capture-pane -p -t "$session"; }
colours() { tm capture-pane -p -e -t "$session"; }
pane() { tm display -p -t "$session" "$1"; }

fail() {
    echo "FAIL [$session]: $*"
    echo "--- the screen:"
    screen || true
    echo "--- standard error:"
    cat "$work/$session.err" 2>/dev/null || true
    exit 1
}

# Polls until the function given (with its arguments) succeeds.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + timeout_s))
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited ${timeout_s}s for $what"
        sleep 0.1
    done
}
shows() { screen | grep -qF -- "$1"; }
wait_for() { wait_until "\"$1\"" shows "$1"; }

# Starts the program in a session of its own, in a working folder of its own. After it the
# wrapper prints the exit status and the terminal's modes, and keeps the terminal open until the
# test has read them (finished).
start() {
    session=$1
    shift
    mkdir -p "$work/$session"
    {
        printf 'cd %q\n' "$work/$session"
        [[ $session != pipe ]] || printf '{ '

        if [[ $session == automatic ]]; then
            # No display and no front end named: the program must come up in the terminal.
            printf 'env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TERM=tmux-256color LANG=C.UTF-8 %q' "$binary"
        elif [[ $session == dumb ]]; then
            printf 'env TERM=dumb LANG=C.UTF-8 %q --frontend term' "$binary"
        else
            printf 'env TERM=tmux-256color LANG=C.UTF-8 %q --frontend term' "$binary"
        fi
        (($# == 0)) || printf ' %q' "$@"
        if [[ $session == pipe ]]; then
            # Standard output a pipe; the status is the program's, not cat's.
            printf ' 2>%q; echo $? >%q; } | cat\n' "$work/$session.err" "$work/$session.status"
            echo "echo \"EXIT STATUS \$(cat $work/$session.status)\""
        else
            printf ' 2>%q\n' "$work/$session.err"
            echo 'echo "EXIT STATUS $?"'
        fi
        echo "echo \"TTY \$(stty -a | tr -s ' ;' '\\n\\n' | grep -xE -- '-?(icanon|echo|isig|icrnl|opost)' | tr '\\n' ' ')\""
        printf 'while [ ! -e %q ]; do sleep 0.1; done\n' "$work/$session.finished"
    } >"$work/$session.sh"
    tm new-session -d -s "$session" -x "$width" -y "$height" "sh $work/$session.sh" \; \
        set-option -g remain-on-exit on
}
finished() { touch "$work/$session.finished"; }

# The row (0-based) of the screen as captured.
row() { screen | sed -n "$(($1 + 1))p"; }

# The last foreground colour code set before the text on the row that holds it.
ink_before() {
    local line prefix
    line=$(colours | grep -F -- "$1" | head -n 1) || true
    [[ -n $line ]] || fail "no row holds \"$1\""
    prefix=${line%%"$1"*}
    grep -oE $'\e\\[[0-9;]*m' <<<"$prefix" | tr -d $'\e[m' | tr ';' '\n' |
        grep -xE '3[0-7]|9[0-7]' | tail -n 1
}
expect_ink() {
    local ink
    ink=$(ink_before "$1")
    [[ $ink == "$2" ]] || fail "\"$1\" is in colour $ink, expected $2"
}

expect_row() {
    local actual
    actual=$(row "$1")
    actual=${actual%"${actual##*[! ]}"}  # trailing blanks off
    [[ $actual == "$2" ]] || fail "row $1 reads
[$actual]
expected
[$2]"
}

# The rows of the main menu as the 80x25 screen shows them, from its left edge.
menu_rows() {
    local double single
    double=$(printf '═%.0s' {1..32})
    single=$(printf '═%.0s' {1..34})
    local blank
    blank=$(printf '    ║%32s│%34s║' '' '')
    printf '%s\n' \
        "                     TRIMENSA  by Quintaro" \
        "                     ---------------------------------------" \
        "" "" "" \
        "    ╔${double}╤${single}╗" \
        "$blank" \
        "$(printf '    ║%-32s│%-34s║' '  < 1 >    Create a figure' '  < 5 >    Save a figure')" \
        "$blank" \
        "$(printf '    ║%-32s│%-34s║' '  < 2 >    Edit a figure' '  < 6 >    Load a figure')" \
        "$blank" \
        "$(printf '    ║%-32s│%-34s║' '  < 3 >    View the figure' '  < 7 >    Directory')" \
        "$blank" \
        "$(printf '    ║%-32s│%-34s║' '  < 4 >    Clear memory' '  < 8 >    End program (Quit)')" \
        "$blank" \
        "    ╚${double}╧${single}╝" \
        "" "" \
        "LOW INTENSITY currently unavailable." \
        "" \
        "TYPE OPTION NUMBER AND PRESS <ENTER> :"
}

# The menu stands in the middle of a terminal of the given size.
expect_menu_centred() {
    local columns=$1 lines=$2
    local top=$(((lines - 25) / 2)) left=$(((columns - 80) / 2))
    local margin i=0 expected
    margin=$(printf '%*s' "$left" '')
    while IFS= read -r expected; do
        if [[ -n $expected ]]; then expected="$margin$expected"; fi
        expect_row $((top + i)) "$expected"
        i=$((i + 1))
    done < <(menu_rows)
}

menu_is_drawn_at() { [[ $(row $((($2 - 25) / 2 + 20))) == *"TYPE OPTION NUMBER"* ]]; }

# After the program has ended: its status, and a terminal as it was before.
expect_restored_exit() {
    local status=$1
    wait_for "EXIT STATUS"
    shows "EXIT STATUS $status" || fail "the exit status is not $status"
    local modes
    modes=$(screen | grep '^TTY ')
    for mode in icanon echo isig icrnl opost; do
        [[ " $modes " == *" $mode "* ]] || fail "the terminal mode $mode is not restored: $modes"
    done
    [[ $(pane '#{alternate_on}') == 0 ]] || fail "the terminal is still on its alternate screen"
    [[ $(pane '#{cursor_flag}') == 1 ]] || fail "the cursor is still hidden"
    [[ $(pane '#{keypad_cursor_flag}') == 0 ]] || fail "the cursor keys are still in keypad mode"
    [[ ! -s "$work/$session.err" ]] || fail "the program wrote to standard error"
}

# The cursor is shown at this row and column (from 1) of the 80x25 screen.
cursor_at() {
    local x=$((($width - 80) / 2 + $2 - 1)) y=$((($height - 25) / 2 + $1 - 1))
    [[ $(pane '#{cursor_flag} #{cursor_x},#{cursor_y}') == "1 $x,$y" ]]
}
wait_cursor() { wait_until "the cursor at row $1, column $2" cursor_at "$1" "$2"; }

# Types an answer and Enter, then waits for the cursor where the next answer is typed.
answer() {
    tm send-keys -t "$session" -l "$1"
    tm send-keys -t "$session" Enter
    wait_cursor "$2" "$3"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A waiting program uses next to no processor time: some 1.5 s of its wait (within the time
# limit) take at most 5 clock ticks. What it drew last may still be going out when the wait
# starts on a busy machine; a program that stays busy while it waits never has such 1.5 s.
expect_idle() {
    local program=$1 what=$2 before used deadline=$((SECONDS + timeout_s))
    while true; do
        before=$(cpu_ticks "$program")
        sleep 1.5  # the span measured, not a wait for something
        used=$(($(cpu_ticks "$program") - before))
        ((used > 5)) || return 0
        ((SECONDS < deadline)) || fail "$what used $used clock ticks of processor time in 1.5 s"
    done
}

# The server, started once: every session of the test runs in it.
tmux -S "$sock" -f /dev/null -D &
server=$!
server_up() { [[ -S $sock ]] && kill -0 "$server" 2>/dev/null; }
wait_until "the tmux server" server_up

# --- The main menu, resizing, the bell, idling and End program

start menu
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
expect_menu_centred "$width" "$height"
expect_ink "TRIMENSA  by Quintaro" 31
expect_ink "-----------" 93
expect_ink "╔═══" 34
expect_ink "< 1 >    Create a figure" 37
expect_ink "< 2 >    Edit a figure" 90
expect_ink "< 5 >    Save a figure" 90
expect_ink "LOW INTENSITY" 90
expect_ink "currently unavailable." 37
expect_ink "TYPE OPTION NUMBER" 31
colours | grep -F "TRIMENSA  by Quintaro" | grep -qF $'\e[40m' || fail "the screen is not on black"
[[ $(pane '#{cursor_flag}') == 0 ]] || fail "the cursor is shown at the menu"
[[ $(pane '#{window_bell_flag}') == 1 ]] || fail "the menu's beep did not ring the bell"

expect_idle "$(pgrep -P "$(pane '#{pane_pid}')")" "waiting at the menu"

tm resize-window -t "$session" -x 79 -y 24
wait_for "Please make it at least 80 x 24 characters."
shows "TRIMENSA" && fail "the menu is drawn in a terminal that is too small"
tm resize-window -t "$session" -x 70 -y 20
wait_for "Please make it at least 80 x 24 characters."
shows "TRIMENSA" && fail "the menu is drawn in a terminal that is too small"
tm resize-window -t "$session" -x 100 -y 30
wait_until "the menu in 100x30" menu_is_drawn_at 100 30
expect_menu_centred 100 30
tm resize-window -t "$session" -x "$width" -y "$height"
wait_until "the menu in ${width}x$height" menu_is_drawn_at "$width" "$height"
expect_menu_centred "$width" "$height"

# A figure typed in: the cursor shows where each answer goes.
tm send-keys -t "$session" 1
wait_for "Type -Q- or -Quit- to end points"
wait_for "POINT # 1"
wait_cursor 12 17
answer 0 13 17
answer 0 14 17
answer 0 12 17
wait_for "POINT # 2"
answer 50 13 17
answer 30 14 17
answer 0 12 17
wait_for "POINT # 3"
answer Q 12 16
wait_for "Type -Q- or -Quit- to end lines"
wait_for "LINE # 1"
answer 1 13 15
answer 2 12 16
wait_for "LINE # 2"
tm send-keys -t "$session" Q Enter
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
expect_menu_centred "$width" "$height"
expect_ink "< 2 >    Edit a figure" 37
expect_ink "< 3 >    View the figure" 37
[[ $(pane '#{cursor_flag}') == 0 ]] || fail "the cursor is shown at the menu"

# The view: the figure in braille in the 4:3 shape of the PC's monitor, 147x55 characters of
# twice their width in height, its legends as text on the picture's last two rows, at its left
# edge, where they stand on the graphics screen's text rows 24 and 25.
tm send-keys -t "$session" 3
wait_for "F4-COLOR   F5-HELP   F6-DEG/RAD"
picture_left=$((($width - 147) / 2))
picture_top=$((($height - 55) / 2))
margin=$(printf '%*s' "$picture_left" '')
expect_row $((picture_top + 53)) "${margin}F1-MENU    F2-SCALE  F3-ROTATE"
expect_row $((picture_top + 54)) "${margin}F4-COLOR   F5-HELP   F6-DEG/RAD"
braille_pattern='[\x{2801}-\x{28FF}]'
braille=$(screen | grep -oP "$braille_pattern" | wc -l)
((braille >= 20)) || fail "the line is not drawn in braille ($braille braille characters)"
screen | head -n "$picture_top" | grep -qP "$braille_pattern" && fail "braille above the picture"
while IFS= read -r line; do
    left_part=${line:0:picture_left}
    [[ -z ${left_part// /} ]] || fail "something stands left of the picture: [$line]"
done < <(screen)
expect_ink "$(screen | grep -oP "$braille_pattern" | head -n 1)" 96  # colour 1: light cyan
expect_ink "F1-MENU" 97                                    # colour 3: white
[[ $(pane '#{cursor_flag}') == 0 ]] || fail "the cursor is shown in the view"

# The picture's shape: the line runs from the middle (160, 100) to (310, 10) of 320x200 pixels,
# so its braille spans 150/320 of the picture's width and 90/200 of its height.
expect_line_span() {
    local columns=$1 rows=$2 left=$3 top=$4
    local span
    span=$(screen | python3 -c '
import sys
left, top = int(sys.argv[1]), int(sys.argv[2])
cells = [(x, y) for y, line in enumerate(sys.stdin.read().split("\n"))
         for x, c in enumerate(line) if "\u2801" <= c <= "\u28ff"]
xs, ys = [x for x, _ in cells] or [0], [y for _, y in cells] or [0]
print(min(xs) - left, max(xs) - left, min(ys) - top, max(ys) - top)' "$left" "$top")
    local want
    want="$((160 * columns / 320)) $(((310 * columns + 319) / 320 - 1)) $((10 * rows / 200)) $((100 * rows / 200))"
    local a b
    read -r -a a <<<"$span"
    read -r -a b <<<"$want"
    for i in 0 1 2 3; do
        ((a[i] - b[i] <= 1 && b[i] - a[i] <= 1)) ||
            fail "in ${columns}x$rows the line spans columns and rows ${span}, expected ${want}"
    done
}
expect_line_span 147 55 "$picture_left" "$picture_top"

legend_row_reads() { [[ $(row "$1") == "$2"* ]]; }
# 120x40: a picture of 107x40, pillarboxed; 80x25: 67x25. The legends stay together under the
# drawing at its left edge.
for size in "120 40 107" "80 25 67"; do
    read -r columns lines picture <<<"$size"
    tm resize-window -t "$session" -x "$columns" -y "$lines"
    left=$(((columns - picture) / 2))
    at=$(printf '%*s' "$left" '')
    wait_until "the legend at the bottom of ${columns}x$lines" legend_row_reads $((lines - 2)) \
        "${at}F1-MENU    F2-SCALE  F3-ROTATE"
    expect_row $((lines - 1)) "${at}F4-COLOR   F5-HELP   F6-DEG/RAD"
    expect_line_span "$picture" "$lines" "$left" 0
    while IFS= read -r line; do
        left_part=${line:0:left}
        [[ -z ${left_part// /} ]] || fail "something stands left of the picture: [$line]"
    done < <(screen)
done
tm resize-window -t "$session" -x "$width" -y "$height"
wait_until "the legend back at full size" legend_row_reads $((picture_top + 53)) "${margin}F1-MENU"

tm send-keys -t "$session" F1
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
expect_menu_centred "$width" "$height"

tm send-keys -t "$session" 8
expect_restored_exit 0
shows "END OF PROGRAM EXECUTION." || fail "the END message is not readable on the restored terminal"
finished

# --- 80x24, the size of most terminals: 24 of the 25 rows, as a terminal scrolls

width=80 height=24
start small
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
expect_menu_centred 80 24
[[ $(row 23) != *"▼"* && $(row 0) != *"▲"* ]] || fail "a mark for a hidden row that is blank"

# The digit and the Enter the prompt asks for: the Enter belongs to the choice, no point is made.
# Ctrl-@ sends NUL, which is no break: the typed line goes on. Neither may do anything; the 7
# typed after them must show at the X question, and once it does both have been taken.
tm send-keys -t "$session" 1 Enter
wait_for "POINT # 1"
cursor_at_row() { [[ $(pane '#{cursor_flag} #{cursor_x},#{cursor_y}') == "1 $2,$1" ]]; }
wait_until "the cursor at the X question" cursor_at_row 11 16
tm send-keys -t "$session" C-@ 7
seven_typed_or_broken() { shows "*Break*" || [[ $(pane '#{cursor_x}') == 17 ]]; }
wait_until "the 7 typed after Ctrl-@" seven_typed_or_broken
shows "*Break*" && fail "Ctrl-@ broke the program off"
shows "POINT # 2" && fail "the menu's Enter made a point"
cursor_at_row 11 17 || fail "the 7 typed after Ctrl-@ is not at the X question"
tm send-keys -t "$session" BSpace
wait_until "the 7 taken back" cursor_at_row 11 16

# Thirty points and a line pasted at once (far beyond the PC's 15 keys), then the listing of the
# points, which runs down
# to row 25: the terminal shows rows 2-25, the cursor on the last row, a mark for row 1.
pasted=""
for i in $(seq 1 30); do pasted+="$i"$'\r'"0"$'\r'"0"$'\r'; done
tm send-keys -t "$session" -l "${pasted}q"$'\r'"1"$'\r'"30"$'\r'"q"$'\r'
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 2
wait_for "ENTER CHOICE"
tm send-keys -t "$session" 1
wait_for "PRESS <ENTER>?"
expect_row 23 "PRESS <ENTER>?"
expect_row 0 "    ║   1 │      1 │      0 │      0 ║                                         ▲"
expect_row 22 "    ║  23 │     23 │      0 │      0 ║"
wait_until "the cursor after the prompt on row 25" cursor_at_row 23 15
tm send-keys -t "$session" Enter
wait_for "║  30 │     30 │      0 │      0 ║"
tm send-keys -t "$session" Enter
wait_for "ENTER CHOICE"
tm send-keys -t "$session" 4
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
expect_menu_centred 80 24
[[ $(row 0) != *"▲"* ]] || fail "the mark stays at the menu"

# The view: the 25 rows of the picture drawn as at 80x25, its first row left out for the legends.
tm send-keys -t "$session" 3
wait_for "F4-COLOR   F5-HELP   F6-DEG/RAD"
expect_row 22 "      F1-MENU    F2-SCALE  F3-ROTATE"
expect_row 23 "      F4-COLOR   F5-HELP   F6-DEG/RAD"
braille=$(screen | { grep -oP '[\x{2801}-\x{28FF}]' || true; } | wc -l)
((braille >= 10)) || fail "the figure is not drawn at 80x24 ($braille braille characters)"

# The help pages fit rows 1-24.
tm send-keys -t "$session" F5
wait_for "WHICH :"
tm send-keys -t "$session" 1 Enter
wait_for "(PRESS ANY KEY FOR MORE)"
expect_row 0 "                        HELP ON THE FUNCTION KEYS"
expect_row 21 "                                            (PRESS ANY KEY FOR MORE)"

# A key for each page, once the page before has shown: keys typed ahead would reach the question.
more_until_which() {
    local before
    before=$(screen)
    shows "WHICH :" && return 0
    tm send-keys -t "$session" x
    page_turned() { [[ $(screen) != "$before" ]]; }
    wait_until "the next help page" page_turned
    return 1
}
wait_until "the help's question again" more_until_which
tm send-keys -t "$session" 3 Enter
wait_for "F4-COLOR   F5-HELP   F6-DEG/RAD"
tm send-keys -t "$session" F1
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 8
expect_restored_exit 0
finished
width=170 height=55

# --- --stretch: the picture takes the terminal's shape, 160x50 in 170x55, as the figure's pixels

start stretch --stretch
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 1
wait_cursor 12 17
answer 0 13 17
answer 0 14 17
answer 0 12 17
answer 50 13 17
answer 30 14 17
answer 0 12 17
tm send-keys -t "$session" -l "Q"$'\r'"1"$'\r'"2"$'\r'"Q"$'\r'
wait_until "the menu with the figure" menu_is_drawn_at "$width" "$height"
tm send-keys -t "$session" 3
wait_for "F4-COLOR   F5-HELP   F6-DEG/RAD"
margin=$(printf '%*s' 5 '')
expect_row 50 "${margin}F1-MENU    F2-SCALE  F3-ROTATE"
expect_row 51 "${margin}F4-COLOR   F5-HELP   F6-DEG/RAD"
expect_line_span 160 50 5 2
tm send-keys -t "$session" F1
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 8
expect_restored_exit 0
finished

# --- A paste of 10 000 keys of answers gives the figure the scripted run of the same keys gives

answers=$(python3 -c '
points = "".join(f"{i % 97 - 48}.5\r{i % 13}\r-{i % 7}.25\r" for i in range(1, 451))
lines = "".join(f"{i}\r{i + 1}\r" for i in range(1, 450))
lines += "".join(f"{i}\r{i + 2}\r" for i in range(1, 301))
print("1" + points + "q\r" + lines + "q\r", end="")')
((${#answers} >= 10000)) || fail "the pasted answers are only ${#answers} keys"
start paste
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
pasted_at=$SECONDS
tm send-keys -t "$session" -l "$answers"
menu_with_figure() {
    shows "TYPE OPTION NUMBER AND PRESS <ENTER> :" && [[ $(ink_before "< 2 >    Edit a figure") == 37 ]]
}
wait_until "the pasted figure typed in" menu_with_figure
echo "paste: ${#answers} keys typed in $((SECONDS - pasted_at)) s"
tm send-keys -t "$session" -l "5PASTE"$'\r'
wait_for "PRESS ENTER TO CONTINUE"
tm send-keys -t "$session" Enter
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 8
expect_restored_exit 0
finished
mkdir "$work/oracle"
printf '%s' "${answers//$'\r'/"{ENTER}"}5PASTE{ENTER}{ENTER}8" >"$work/oracle/keys.txt"
(cd "$work/oracle" && "$binary" --script keys.txt --dump snaps) || fail "the scripted run failed"
cmp -s "$work/paste/PASTE.FIG" "$work/oracle/PASTE.FIG" ||
    fail "the pasted figure differs from the scripted run's ($(wc -c <"$work/paste/PASTE.FIG") and $(wc -c <"$work/oracle/PASTE.FIG") bytes)"

# --- --mute: no bell, not even for refused keys

start mute --mute
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
# Three refused keys, then one that opens the point form: once the form shows, the refusals'
# buzzes would have rung the bell.
tm send-keys -t "$session" 9 x Escape 1
wait_for "Type -Q- or -Quit- to end points"
[[ $(pane '#{window_bell_flag}') == 0 ]] || fail "the bell rang although muted"
tm send-keys -t "$session" Q Enter
wait_for "Type -Q- or -Quit- to end lines"
tm send-keys -t "$session" Q Enter
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 8
expect_restored_exit 0
finished

# --- Ctrl-C at a typed line ends the program with "*Break*" (the terminal sends no signal)

start break
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 1
wait_cursor 12 17
# The Enter the menu asks for, a second and a half after the digit or later: it still belongs to
# the choice, and X is still asked: the 5 typed after it stands in the X answer's first place.
sleep 1.5  # how late the Enter comes, the behaviour tested (a busy machine makes it later)
tm send-keys -t "$session" Enter 5
wait_until "the 5 typed after the late Enter" cursor_at 12 18
shows "POINT # 1" || fail "a late Enter after the menu's digit answered X"
tm send-keys -t "$session" C-c
expect_restored_exit 1
shows "*Break*" || fail "*Break* is not readable on the restored terminal"
finished

# --- Without a display and without --frontend the terminal is chosen, quietly

start automatic
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
tm send-keys -t "$session" 8
expect_restored_exit 0
[[ ! -s $work/$session.err ]] || fail "the automatic choice wrote to standard error: $(cat "$work/$session.err")"
finished

# --- SIGTERM, SIGHUP and every other signal whose default ends the process end the run and give
# the terminal back, the last screen readable

for signal in TERM HUP QUIT USR1 USR2 PIPE ALRM; do
    start "sig$signal"
    wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
    kill -s "$signal" "$(pgrep -P "$(pane '#{pane_pid}')")"
    expect_restored_exit $((128 + $(kill -l "$signal")))
    shows "TYPE OPTION NUMBER AND PRESS <ENTER> :" || fail "the last screen is not readable after SIG$signal"
    finished
done

# A fault (here SIGABRT, as abort() raises it) gives the terminal back before the process dies.
start sigABRT
wait_for "TYPE OPTION NUMBER AND PRESS <ENTER> :"
kill -s ABRT "$(pgrep -P "$(pane '#{pane_pid}')")"
wait_for "EXIT STATUS"
sed -i '/^Aborted/d' "$work/$session.err"  # the shell's word on the death, not the program's
expect_restored_exit 134
finished

# --- A terminal that cannot place the cursor, and a pipe for standard output: one line that names
# the reason and the way out, status 2, nothing else on the screen

for case in "dumb|this terminal (dumb) cannot place the cursor" \
    "pipe|standard input and output must be a terminal"; do
    start "${case%%|*}"
    wait_for "EXIT STATUS"
    expected="trimensa: --frontend term: ${case#*|}; run it in a terminal such as xterm, or use --script KEYS"
    [[ $(cat "$work/$session.err") == "$expected" ]] ||
        fail "standard error reads [$(cat "$work/$session.err")], not [$expected]"
    [[ $(screen | grep -c .) == 2 && $(row 0) == "EXIT STATUS 2" ]] ||
        fail "the refusal left more than its status on the screen"
    finished
done

echo "PASS"
