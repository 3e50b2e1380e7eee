#!/usr/bin/env python3
"""The view in real terminals that draw pictures, on a virtual X display: xterm in its VT340 mode
(sixel) and kitty (its own graphics protocol, drawn with Mesa's software renderer). The program
runs in the terminal as a person runs it, finds out by itself what the terminal can show, and
is driven by keys typed with xdotool; after each step the terminal's window is read back and
the picture in it compared with the scripted run's snapshot of the same keys: every screen pixel
outside the text rows, sampled in the middle of the terminal pixels that show it, must have the
window's colour (exactly for sixel, which the program scales itself; within a pixel of its place
for kitty, which scales the picture it is sent).

Usage: terminals_test.py xterm|kitty PATH/TO/trimensa     (exits 77 when the terminal is missing)
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sdl"))
from pictures import Failed, grab_window, middle_showing  # noqa: E402
from ending import exit_on_stop, run_group  # noqa: E402
from scripted import run_oracle, tokens  # noqa: E402

TOOLS = ["xvfb-run", "xauth", "xdotool", "xwd", "script"]
WAIT_S = 60  # an upper bound for a busy machine, never a pause
COLUMNS, LINES = 80, 24
XDOTOOL = {"{ENTER}": "Return", "{RIGHT}": "Right", "{LEFT}": "Left", "{UP}": "Up",
           "{DOWN}": "Down", ",": "comma", **{"{F%d}" % n: "F%d" % n for n in range(1, 13)}}

# Load the vase, view it, move it, scale it, give it a blue background, back to the menu.
STEPS = [
    ("view", "6VASE{ENTER}{ENTER}3", "F1-MENU"),
    ("moved", "{RIGHT}{RIGHT}{UP}", None),
    ("scaled", "{F2}U{ENTER}", None),
    ("blue", "{F4}1,0,1{ENTER}", None),
]
# The view's keys, each typed once the screen asks for it.
TO_THE_VIEW = [("6", "TYPE OPTION NUMBER"), ("VASE{ENTER}", "NAME OF FILE"),
               ("{ENTER}", "PRESS ENTER"), ("3", "TYPE OPTION NUMBER")]


def terminal_command(kind, wrapper):
    if kind == "xterm":
        return ["xterm", "-ti", "vt340", "-geometry", f"{COLUMNS}x{LINES}+0+0", "-e", "sh",
                wrapper], {}
    return ["kitty", "--config", "NONE", "-o", f"initial_window_width={COLUMNS}c", "-o",
            f"initial_window_height={LINES}c", "-o", "remember_window_size=no", "-o",
            "font_size=11", "sh", wrapper], {"LIBGL_ALWAYS_SOFTWARE": "1"}


def layout(kind, size, window_size):
    """Where the program puts the picture, in the window's pixels: (x, y, width, height). The
    terminal's size in pixels counts the margin around the cells in; the window may have a
    frame around that."""
    lines, columns, x_pixels, y_pixels = size
    cw, ch = x_pixels // columns, y_pixels // lines
    border_x = (window_size[0] - x_pixels) // 2 + (x_pixels - columns * cw) // 2
    border_y = (window_size[1] - y_pixels) // 2 + (y_pixels - lines * ch) // 2
    rows_for_picture = lines - 1 if kind == "xterm" else lines  # sixels leave the last row
    width, height = columns * cw, rows_for_picture * ch
    cells_x, cells_y = columns, rows_for_picture
    if width * 3 > height * 4:
        cells_x = max(1, min(columns, (height * 4 // 3 + cw // 2) // cw))
    else:
        cells_y = max(1, min(rows_for_picture, (width * 3 // 4 + ch // 2) // ch))
    top, left = (rows_for_picture - cells_y) // 2, (columns - cells_x) // 2
    return border_x + left * cw, border_y + top * ch, cells_x * cw, cells_y * ch


def mismatches(kind, shot, rect, snap, png):
    """Screen pixels outside the text rows (and a row's margin) whose middle in the window has
    another colour than the snapshot's, as (x, y, expected, window)."""
    x0, y0, w, h = rect
    text_rows = [i for i, row in enumerate(snap["text"]) if row.strip()]
    skipped = {y for r in text_rows for y in range(max(0, r * 8 - 8), min(200, r * 8 + 16))}
    found = []
    for sy in range(200):
        if sy in skipped:
            continue
        wy = y0 + middle_showing(sy, h, 200)
        for sx in range(320):
            wx = x0 + middle_showing(sx, w, 320)
            got = shot.at(wx, wy)
            want = png.at(sx, sy)
            if close(got, want):
                continue
            if kind == "kitty":  # the terminal's own scaling may take a neighbour
                near = {png.at(min(319, max(0, sx + dx)), min(199, max(0, sy + dy)))
                        for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
                if any(close(got, colour) for colour in near):
                    continue
            found.append((sx, sy, want, got))
            if len(found) >= 10:
                return found
    return found


def close(a, b):
    """The same colour within the steps of a sixel colour (whole percents)."""
    return all(abs(p - q) <= 3 for p, q in zip(a, b))


def wait_log(log, text, seconds=WAIT_S):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if os.path.exists(log) and text.encode() in open(log, "rb").read():
            return
        time.sleep(0.1)
    raise Failed(f"the terminal did not show {text!r} within {seconds} s")


def type_keys(keys):
    names = [XDOTOOL.get(t, t) for t in tokens(keys)]
    subprocess.run(["xdotool", "key", "--delay", "60"] + names, check=True, timeout=WAIT_S)


def end_leftovers(root):
    """Ends what still runs from this test's folder once its terminal is killed: `script` outlives
    a killed terminal, and the program with it, on a terminal of script's own that nothing reads."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            command = open(f"/proc/{entry}/cmdline", "rb").read()
        except OSError:
            continue
        if root.encode() in command:
            try:
                os.kill(int(entry), signal.SIGKILL)
            except OSError:
                pass


def inner(kind, binary):
    with tempfile.TemporaryDirectory(prefix=f"trimensa-{kind}-") as root:
        data = os.path.join(HERE, "..", "..", "..", "data")
        files = {n: open(os.path.join(data, n), "rb").read()
                 for n in os.listdir(data) if n.endswith(".FIG")}
        script = "".join(keys + "{SNAP %s}" % name for name, keys, _ in STEPS)
        snaps = run_oracle(binary, os.path.join(root, "oracle"), script,
                           [name for name, _, _ in STEPS], 0, files)
        folder = os.path.join(root, "run")
        os.makedirs(folder)
        for name, data_bytes in files.items():
            open(os.path.join(folder, name), "wb").write(data_bytes)
        log, size_file = os.path.join(root, "typescript"), os.path.join(root, "size")
        wrapper = os.path.join(root, "run.sh")
        # The terminal's size as the program finds it; the program's output kept in the log.
        open(wrapper, "w").write(
            f"cd {folder}\n"
            f"{sys.executable} {HERE}/window_size.py > {size_file}\n"
            f"exec script -q -f -c '{binary} --frontend term --mute 2>{root}/stderr' {log}\n")
        command, env = terminal_command(kind, wrapper)
        terminal = subprocess.Popen(command, env=dict(os.environ, **env),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            run_steps(kind, terminal, snaps, log, size_file, root)
        finally:
            if terminal.poll() is None:
                terminal.kill()
                terminal.wait()
            end_leftovers(root)


def run_steps(kind, terminal, snaps, log, size_file, root):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                            str(terminal.pid)], capture_output=True, text=True, timeout=WAIT_S)
    windows = found.stdout.split()
    if not windows:
        raise Failed(f"no {kind} window appeared")
    window = windows[-1]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True, timeout=WAIT_S)
    wait_log(log, "TYPE OPTION NUMBER")
    size = tuple(int(v) for v in open(size_file).read().split())
    shot = grab_window(window)
    rect = layout(kind, size, (shot.width, shot.height))
    print(f"{kind}: {size[1]}x{size[0]} cells, {size[2]}x{size[3]} pixels; "
          f"the picture at {rect}")
    for name, keys, shown in STEPS:
        for part, waited in TO_THE_VIEW if name == "view" else [(keys, None)]:
            if waited:
                wait_log(log, waited)
            type_keys(part)
        snap, png = snaps[name]
        deadline = time.monotonic() + WAIT_S
        while True:
            shot = grab_window(window)
            wrong = mismatches(kind, shot, rect, snap, png) if shot else ["no picture"]
            if not wrong:
                print(f"{name}: the terminal shows the scripted run's picture")
                break
            if time.monotonic() > deadline:
                path = os.path.join(os.getcwd(), f"terminals_test_{kind}_{name}.ppm")
                if shot:
                    shot.write_ppm(path)
                raise Failed(f"at '{name}' {kind} did not show the picture within {WAIT_S} s: "
                             f"(x, y, expected, window) {wrong}; its window is in {path}")
            time.sleep(0.3)
        if os.environ.get("TRIMENSA_TERMINAL_SHOTS"):
            shot.write_ppm(os.path.join(os.environ["TRIMENSA_TERMINAL_SHOTS"],
                                        f"{kind}-{name}.ppm"))
    errors = open(os.path.join(root, "stderr"), "rb").read()
    if errors:
        raise Failed(f"the program wrote to standard error: {errors[:500]!r}")


def outer(kind, binary, marker_dir):
    if shutil.which(kind) is None:
        print(f"{kind} is not installed: skipped (tools/install-deps.sh installs it)")
        return 77
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print(f"missing {', '.join(missing)}: run tools/install-deps.sh", file=sys.stderr)
        return 1
    for attempt in range(3):
        marker = os.path.join(marker_dir, f"started-{attempt}")
        status = run_group(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                               os.path.abspath(__file__), "--inner", kind, binary, marker])
        if os.path.exists(marker):
            return status
        print("the virtual display did not start; trying again", file=sys.stderr)
        time.sleep(1 + attempt)
    print("the virtual display (Xvfb) never started", file=sys.stderr)
    return 1


def main():
    exit_on_stop()
    if len(sys.argv) == 5 and sys.argv[1] == "--inner":
        open(sys.argv[4], "w").close()
        try:
            inner(sys.argv[2], sys.argv[3])
        except Failed as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
        print("passed")
        return 0
    if len(sys.argv) != 3 or sys.argv[1] not in ("xterm", "kitty"):
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="trimensa-xvfb-") as marker_dir:
        return outer(sys.argv[1], os.path.abspath(sys.argv[2]), marker_dir)


if __name__ == "__main__":
    sys.exit(main())
