#!/bin/bash
# The terminal's cost of a moved frame, for each kind of picture (braille, sixel, kitty) at
# 80 x 24 and 170 x 55: the program on a terminal of our own (a pseudo-terminal whose cells are
# 10 x 20 pixels, answering the program's questions as a sixel or a kitty terminal does), the
# sample VASE in view, 200 cursor-key moves 50 ms apart (each shown as a frame of its own); prints
# the bytes sent and the CPU used a moved frame, and the kitty picture's CPU against the sixel
# picture's. Not a test: the figures go into doc/performance.md.
# Usage: bench/term.sh [PROGRAM]   (default build-bench/app/trimensa)
set -euo pipefail
program=$(realpath "${1:-build-bench/app/trimensa}")
here=$(dirname "$(realpath "$0")")
exec python3 - "$program" "$here/../data" "$here/../tests/frontends/term" <<'EOF'
import os
import shutil
import sys
import tempfile

program, data, helpers = sys.argv[1:4]
sys.path.insert(0, helpers)
from pty_terminal import PtyTerminal  # noqa: E402

MOVES = 200
CELL = (10, 20)


def cpu_seconds(pid):
    """The CPU the program's threads have used, to the nanosecond (the clock ticks of
    /proc/PID/stat are 10 ms, as long as fifty frames)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total / 1e9


def measure(folder, kind, columns, lines):
    answers = {"braille": "silent", "sixel": "sixel", "kitty": "kitty"}[kind]
    arguments = ("--graphics", "braille") if kind == "braille" else ()
    terminal = PtyTerminal(program, folder, answers, columns, lines, CELL, arguments)
    try:
        terminal.pump_until(b"TYPE OPTION NUMBER")
        terminal.type("6")
        terminal.pump_until(b"NAME OF FILE")
        terminal.type("VASE{ENTER}")
        terminal.pump_until(b"PRESS ENTER")
        terminal.type("{ENTER}")
        terminal.pump_until(b"TYPE OPTION NUMBER")
        terminal.type("3")
        terminal.pump_until(b"F1-MENU")
        terminal.pump(1.0)
        cpu, sent = cpu_seconds(terminal.pid), len(terminal.output)
        for i in range(MOVES):
            terminal.type("{RIGHT}" if i % 2 == 0 else "{LEFT}", gap_s=0.05)
        terminal.pump(1.0)
        cpu, sent = cpu_seconds(terminal.pid) - cpu, len(terminal.output) - sent
        terminal.type("{F1}")
        terminal.pump_until(b"TYPE OPTION NUMBER")
        terminal.type("8{ENTER}")
        terminal.wait_end()
        return sent / MOVES, cpu * 1000 / MOVES
    finally:
        terminal.close()


with tempfile.TemporaryDirectory(prefix="trimensa-term-bench-") as folder:
    for name in os.listdir(data):
        if name.endswith(".FIG"):
            shutil.copy(os.path.join(data, name), folder)
    print(f"a moved frame of VASE, {MOVES} moves, cells of {CELL[0]} x {CELL[1]} pixels")
    cpus = {}
    for columns, lines in ((80, 24), (170, 55)):
        for kind in ("braille", "sixel", "kitty"):
            size, cpu = measure(folder, kind, columns, lines)
            cpus[(kind, columns)] = cpu
            print(f"terminal {columns} x {lines}, {kind:7}: {size / 1000:6.1f} kB sent, "
                  f"{cpu:.2f} ms of CPU a moved frame")
    # The kitty picture's cost against the sixel picture's, in the same run (goal: 1.2 or less).
    print(f"ratio kitty/sixel: {cpus[('kitty', 80)] / cpus[('sixel', 80)]:.2f} "
          "(CPU a moved frame at 80 x 24)")
EOF
