#!/usr/bin/env python3
"""The window as a person uses it: the real program on a virtual X display, keys typed with
xdotool, the window read back pixel by pixel, the speaker recorded by SDL's disk audio driver.

At each step the window must show what the scripted run of the same keys shows (its snapshots
are the screen model drawn as pixels), all of it, in its place in the 4:3 picture and in the
right colours. Every check polls for a while instead of sleeping; no window manager is needed.

Usage: window_test.py PATH/TO/trimensa
"""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import (BLACK, GRAPHICS_RGB, TEXT_RGB, Failed, close, grab_window,  # noqa: E402
                      layout_check, read_png, window_pixel)
from scripted import run_oracle  # noqa: E402
from ending import exit_on_stop, run_group  # noqa: E402
from window import WAIT_S, Window  # noqa: E402

TOOLS = ["xvfb-run", "xauth", "xdotool", "xwd", "xwininfo"]
SCREEN = "1280x1024x24"

# Create a figure of two points and one line, view it, scale it up, back to the menu. After each
# step's keys the window must show the scripted run's snapshot of that name.
SESSION = [
    ("menu", ""),
    ("figure", "1" "0{ENTER}0{ENTER}0{ENTER}" "50{ENTER}30{ENTER}0{ENTER}" "Q{ENTER}"
               "1{ENTER}2{ENTER}" "Q{ENTER}"),
    ("view", "3"),
    ("scale", "{F2}"),
    ("scaled", "U{ENTER}"),
    ("back", "{F1}"),
]
# At scale 3 on the picture plane, (0, 0) is the screen's middle and (50, 30) lies 150 to the
# right and 90 up.
LINE_ENDS = [(160, 100), (310, 10)]
LEGEND = {24: "F1-MENU    F2-SCALE  F3-ROTATE", 25: "F4-COLOR   F5-HELP   F6-DEG/RAD"}

SAMPLES_PER_SECOND = 44100  # what the program asks of the audio device
BEEP, REFUSAL = (800, 4), (130, 8)  # hertz, clock ticks of 1/18.2 s


# A figure whose second point lies beyond single precision: it loads, and its view overflows.
FAR_FIGURE = (b" 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n" + b"9" * 300
              + b"\r\n 0 \r\n 0 \r\n 1 \r\n 2 \r\n\x1A")


def view_check(snap):
    """The line's ends in colour 1 with background beyond them, the legend in colour 3."""
    pixels = snap["pixels"]
    if snap["mode"] != "graphics":
        raise Failed("the scripted run shows no view")
    for x, y in LINE_ENDS:
        if pixels[y][x] != "1":
            raise Failed(f"the scripted view has no line end at ({x}, {y})")
    for row, text in LEGEND.items():
        if not snap["text"][row - 1].startswith(text):
            raise Failed(f"the scripted view's row {row} reads {snap['text'][row - 1]!r}")
    legend = [(x, y) for y in range(23 * 8, 25 * 8) for x in range(320) if pixels[y][x] == "3"]
    (x0, y0), (x1, y1) = LINE_ENDS
    beyond = [(x0 - 1, y0 + 1), (x1 + 1, y1 - 1)]  # the line's next pixels, were it longer
    background = TEXT_RGB[snap["background"]]

    def check(shot):
        for x, y in LINE_ENDS:
            got = window_pixel(shot, 320, 200, x, y)
            if not close(got, GRAPHICS_RGB[1]):
                return f"the line's end ({x}, {y}) shows {got}, not cyan"
        for x, y in beyond:
            if not close(window_pixel(shot, 320, 200, x, y), background):
                return f"the line goes on beyond its end, to ({x}, {y})"
        for x, y in legend:
            if not close(window_pixel(shot, 320, 200, x, y), GRAPHICS_RGB[3]):
                return f"the legend's pixel ({x}, {y}) is not white"
        return None
    return check


def same_picture(a, b):
    return (a.width, a.height) == (b.width, b.height) and a.rgb == b.rgb


def sounds_in(audio_file):
    """The sounds recorded so far, as (samples, hertz): runs of samples apart from silence."""
    if not os.path.exists(audio_file):
        return []
    samples = array.array("h")
    data = open(audio_file, "rb").read()
    samples.frombytes(data[:len(data) // 2 * 2])
    runs, start, last = [], None, 0
    for i, value in enumerate(samples):
        if value != 0:
            start = i if start is None else start
            last = i
        elif start is not None and i - last > 1000:  # a sound is over after 1000 silent samples
            changes = sum((samples[j] > 0) != (samples[j - 1] > 0) for j in range(start + 1, last + 1))
            length = last + 1 - start
            runs.append((length, changes / 2 * SAMPLES_PER_SECOND / length))
            start = None
    return runs


def expect_sounds(audio_file, expected, name):
    """Polls the recording until it holds the expected sounds: (hertz, ticks) each."""
    deadline = time.monotonic() + WAIT_S
    while True:
        heard = sounds_in(audio_file)
        if len(heard) >= len(expected) or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    for (hertz, ticks), got in zip(expected, heard + [None] * len(expected)):
        length = round(ticks / 18.2 * SAMPLES_PER_SECOND)
        if got is None or abs(got[0] - length) > length // 100 or abs(got[1] - hertz) > hertz * 0.03:
            raise Failed(f"at '{name}' the speaker played (samples, hertz) {heard}, not "
                         f"{[(round(t / 18.2 * SAMPLES_PER_SECOND), h) for h, t in expected]}")
    print(f"{name}: the speaker played (samples, hertz) {[(n, round(h)) for n, h in heard]}")


def session(binary, root):
    """The figure typed in, viewed, a screenshot taken, the program ended with F1 and 8."""
    script = "".join(keys + "{SNAP %s}" % name for name, keys in SESSION) + "8"
    snaps = run_oracle(binary, os.path.join(root, "oracle"), script,
                       [n for n, _ in SESSION] + ["final"], 0)
    folder = os.path.join(root, "window")
    os.mkdir(folder)
    window = Window(binary, folder, print)
    try:
        for name, keys in SESSION:
            window.type(keys)
            snap, picture = snaps[name]
            check = view_check(snap) if name == "view" else None
            if name == "scale":  # a typed line over the drawing
                window.show_until(name, picture, ignore=[cursor_cell(snap)[0]])
                cursor_blinks(window, snap, picture)
                continue
            shot = window.show_until(name, picture, check)
            if name in ("menu", "view"):
                window.idle_cpu(name)
                # Wider than 4:3 at the menu, taller at the view: bars at the sides, or above
                # and below. Neither size is a whole multiple of the screen's: every window
                # pixel still shows the screen pixel it maps to.
                if name == "menu":
                    window.resize(1000, 560)
                    window.show_until("menu resized", picture, layout_check(picture, TEXT_RGB[1]))
                    smallest_window(window, picture)
                else:
                    window.resize(640, 700)
                    window.show_until("view resized", picture, check)
                window.resize(shot.width, shot.height)
                window.show_until(name + " at its size again", picture, check)
                if name == "menu":
                    full_screen_and_back(window, picture)
            if name == "view":
                screenshot(window, folder, picture)
            if name == "scaled":
                held_key_repeats(window)
        window.type("8")
        window.shows_before_end("end", snaps["final"][1])
        status = window.wait_end(WAIT_S)
        if status != 0:
            raise Failed(f"after F1 and 8 the program ended with status {status}" + window.output())
        if window.printed():
            raise Failed("a run that ended well printed something" + window.output())
        print("end: status 0")
    finally:
        window.kill()


def smallest_window(window, picture):
    """The window cannot be made smaller than 640x400, where the text stays legible, even with no
    window manager to hold it."""
    window.resize(300, 200)
    deadline = time.monotonic() + WAIT_S
    while window.geometry() != (640, 400):
        if time.monotonic() > deadline:
            raise Failed(f"made 300x200, the window stays {window.geometry()}, not 640x400")
        time.sleep(0.1)
    window.size = (640, 400)
    window.show_until("menu at the smallest size", picture, layout_check(picture, TEXT_RGB[1]))


def full_screen_and_back(window, picture):
    """Alt+Enter twice gives the window back as it was, picture and all, with no window manager
    to carry out full screen (so nothing shows between the two; the program takes the keys in
    their order)."""
    window.type("{ALT-ENTER}{ALT-ENTER}")
    window.show_until("menu after full screen and back", picture)


def screenshot(window, folder, picture):
    """F12 writes the screen into the current folder and names the file, with its full path, in
    the title."""
    window.type("{F12}")
    shot_file = os.path.join(os.path.realpath(folder), "trimensa-0001.png")
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        title = window.title()
        if shot_file in title and os.path.exists(shot_file):
            break
        time.sleep(0.1)
    else:
        raise Failed(f"after F12 the title reads '{window.title()}' and the folder holds "
                     f"{os.listdir(folder)}")
    if not same_picture(read_png(shot_file), picture):
        raise Failed("the F12 screenshot differs from the screen")
    print(f"view: F12 saved trimensa-0001.png, the title read '{title}'")


def held_key_repeats(window):
    """Holding the cursor key Left moves the figure again and again, 5 units a move: the key is
    held until the window shows two moves or more (the X server repeats it as long as it is
    held, however slowly the machine runs). At scale 3.5 the line runs from (160 - 17.5 k, 100)
    after k moves, 0.6 rows up per column."""
    seen = []

    def moved_twice():
        shot = grab_window(window.id)
        if shot is None:
            return None
        starts = sorted(x - (100 - y) / 0.6 for y in range(1, 199) for x in range(1, 319)
                        if close(window_pixel(shot, 320, 200, x, y), GRAPHICS_RGB[1]))
        seen.append(round((160 - starts[len(starts) // 2]) / 17.5) if starts else None)
        return seen[-1] if seen[-1] is not None and seen[-1] >= 2 else None
    moves = window.hold("Left", moved_twice)
    if moves is None:
        raise Failed(f"holding Left for {WAIT_S} s moved the figure {seen[-10:]} times")
    print(f"held Left: the figure moved {moves} times")


def cursor_cell(snap):
    """The cursor's cell in screen pixels (x0, y0, x1, y1), and its underline's pixels."""
    row, column = snap["cursor"]
    height = 8 if snap["mode"] == "graphics" else 16
    underline_rows = [7] if snap["mode"] == "graphics" else [14, 15]
    cell = ((column - 1) * 8, (row - 1) * height, column * 8, row * height)
    return cell, [(cell[0] + x, cell[1] + y) for x in range(8) for y in underline_rows]


def cursor_blinks(window, snap, picture):
    """While a line is typed, an underline blinks at the cursor's cell."""
    row, column = snap["cursor"]
    _, underline = cursor_cell(snap)
    if any(picture.at(x, y) != BLACK for x, y in underline):
        raise Failed("the cursor's cell is not empty in the scripted run")
    seen = set()
    deadline = time.monotonic() + WAIT_S
    while len(seen) < 2 and time.monotonic() < deadline:
        shot = grab_window(window.id)
        if shot is not None:
            lit = [not close(window_pixel(shot, picture.width, picture.height, x, y), BLACK)
                   for x, y in underline]
            if all(lit):
                seen.add("lit")
            elif not any(lit):
                seen.add("dark")
        time.sleep(0.05)
    if seen != {"lit", "dark"}:
        raise Failed(f"the cursor at row {row}, column {column} was only ever {seen or 'half lit'}")
    print(f"{snap['mode']} screen: the cursor blinks at row {row}, column {column}")


def break_run(binary, root, menu):
    """The speaker's beep and refusals, one after the other; keypad digits; the cursor at a typed
    line; Ctrl-C there ends the program with status 1 and the screen is printed."""
    snaps = run_oracle(binary, os.path.join(root, "oracle-break"), "{KP9}9{KP1}{SNAP form}{CTRL-C}",
                       ["form", "final"], 1)
    folder = os.path.join(root, "break")
    os.mkdir(folder)
    audio = os.path.join(folder, "audio.raw")
    window = Window(binary, folder, print, audio_file=audio)
    try:
        window.show_until("menu with sound", menu)
        expect_sounds(audio, [BEEP], "menu")
        # Two refusals, the second following the first without a gap; the keypad's 9 is only
        # a 9, with Num Lock or without.
        window.type("{KP9}9")
        expect_sounds(audio, [BEEP, (REFUSAL[0], 2 * REFUSAL[1])], "refused keys")
        window.type("{KP1}")
        snap, picture = snaps["form"]
        window.show_until("form", picture, ignore=[cursor_cell(snap)[0]])
        cursor_blinks(window, snap, picture)
        # The blink sends only the cursor's cell, 3.75 times a second.
        window.idle_cpu("form")
        window.type("{CTRL-C}")
        expected = "\n".join(line.rstrip() for line in snaps["final"][0]["text"]).strip("\n")
        kept_until_key(window, "break", snaps["final"][1], 1, expected)
        print("break: status 1, the screen printed, ending in " + expected.splitlines()[-1])
        if len(sounds_in(audio)) != 2:
            raise Failed(f"the speaker played more: {sounds_in(audio)}")
    finally:
        window.kill()


def kept_until_key(window, name, picture, status, printed):
    """A run that ended with a report or a break: the window stays open on the final screen, its
    title tells the status, standard output holds the screen's rows, and a key ends the process
    with that status."""
    window.show_until(name, picture)
    ended = f"TRIMENSA - ended (status {status}): press any key or close the window"
    deadline = time.monotonic() + WAIT_S
    while window.title() != ended:
        if time.monotonic() > deadline:
            raise Failed(f"at '{name}' the title reads '{window.title()}', not '{ended}'")
        time.sleep(0.1)
    deadline = time.monotonic() + WAIT_S
    while window.printed().strip("\n") != printed and time.monotonic() < deadline:
        time.sleep(0.1)
    if window.printed().strip("\n") != printed:
        raise Failed(f"at '{name}' the program printed" + window.output()
                     + f"\nnot the screen:\n{printed}")
    time.sleep(1)
    window.show_until(name + ", a second later", picture)  # fails if the window has gone
    window.type("x")
    got = window.wait_end(WAIT_S)
    if got != status:
        raise Failed(f"at '{name}' a key ended the program with status {got}, not {status}")


def report_run(binary, root):
    """A figure too far to view ends the program with a report, which the window keeps."""
    files = {"FAR.FIG": FAR_FIGURE}
    keys = "6FAR{ENTER}{ENTER}3"
    snaps = run_oracle(binary, os.path.join(root, "oracle-report"), keys, ["final"], 1, files)
    expected = "\n".join(line.rstrip() for line in snaps["final"][0]["text"]).strip("\n")
    if "SYSTEM ERROR : 6 " not in expected:
        raise Failed(f"the scripted run of a figure too far to view reports\n{expected}")
    folder = os.path.join(root, "report")
    os.mkdir(folder)
    for name, data in files.items():
        open(os.path.join(folder, name), "wb").write(data)
    window = Window(binary, folder, print)
    try:
        window.show_until("menu before the far figure", read_png(
            os.path.join(root, "oracle", "snaps", "menu.png")))
        window.type(keys)
        kept_until_key(window, "report", snaps["final"][1], 1, expected)
        print("report: kept on the screen until a key, status 1, the screen printed")
    finally:
        window.kill()


def closing(binary, root, menu):
    """Closing the window ends the program with status 0, without a question; --mute opens no
    audio device."""
    folder = os.path.join(root, "closing")
    os.mkdir(folder)
    audio = os.path.join(folder, "audio.raw")
    window = Window(binary, folder, print, arguments=["--mute"], audio_file=audio)
    try:
        window.show_until("menu, muted", menu)
        if os.path.exists(audio):
            raise Failed("with --mute the program opened the audio device")
        window.close()
        status = window.wait_end(WAIT_S)
        if status != 0:
            raise Failed(f"closing the window ended the program with status {status}"
                         + window.output())
        print("closing: the program ended with status 0")
    finally:
        window.kill()


def message_box():
    """The window of a message box titled TRIMENSA (its own process's, with no name xdotool
    finds: the tree of windows is read)."""
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                              timeout=10).stdout
        for line in tree.splitlines():
            if '"TRIMENSA"' in line:
                return line.split()[0]
        time.sleep(0.1)
    raise Failed("no message box titled TRIMENSA appeared")


def start_failure(binary, root):
    """Started as a file manager starts it, with a figure it cannot load and standard error going
    nowhere a person sees: the one-line reason goes to standard error and into a message box,
    which waits to be read."""
    folder = os.path.join(root, "start-failure")
    os.mkdir(folder)
    open(os.path.join(folder, "BAD.FIG"), "wb").write(b" 2 \r\n 1 \r\n 0 \r\n\x1a")  # cut short
    env = dict(os.environ, SDL_VIDEODRIVER="x11")
    env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                 "detect_leaks=0"]))
    with open(os.path.join(folder, "stderr.txt"), "wb") as errors:
        process = subprocess.Popen([binary, "BAD.FIG"], cwd=folder, env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=errors)
        try:
            message_box()
            deadline = time.monotonic() + WAIT_S
            said = ""
            while "is not a figure" not in said and time.monotonic() < deadline:
                said = open(os.path.join(folder, "stderr.txt"), "rb").read().decode(
                    "utf-8", "replace")
                time.sleep(0.05)
            # The box waits to be read.
            if process.poll() is not None:
                raise Failed("the program ended without waiting for its message box to be read")
        finally:
            process.kill()
            process.wait()
    if "'BAD.FIG' is not a figure" not in said:
        raise Failed(f"while the message box is shown standard error says {said!r}")
    print(f"start failure: a message box, and on standard error {said.strip()!r}")


def inner(binary):
    with tempfile.TemporaryDirectory(prefix="trimensa-window-") as root:
        session(binary, root)
        menu = read_png(os.path.join(root, "oracle", "snaps", "menu.png"))
        break_run(binary, root, menu)
        report_run(binary, root)
        closing(binary, root, menu)
        start_failure(binary, root)


def without_display(binary):
    """With no display the window cannot open: the program says so instead of failing later."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["SDL_VIDEODRIVER"] = "x11"
    done = subprocess.run([binary, "--frontend", "sdl"], env=env, capture_output=True, text=True,
                          timeout=WAIT_S, stdin=subprocess.DEVNULL)
    if done.returncode != 2 or "no display" not in done.stderr:
        print(f"FAILED: without a display, --frontend sdl ended with status {done.returncode}:"
              f"\n{done.stderr}", file=sys.stderr)
        return False
    print("no display: " + done.stderr.splitlines()[0])
    return True


def outer(binary, marker_dir):
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print(f"missing {', '.join(missing)}: run tools/install-deps.sh", file=sys.stderr)
        return 1
    if not without_display(binary):
        return 1
    # xvfb-run -a can lose a race for a display number with a parallel run: try again then.
    for attempt in range(3):
        marker = os.path.join(marker_dir, f"started-{attempt}")
        status = run_group(["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN}", sys.executable,
                               os.path.abspath(__file__), "--inner", binary, marker])
        if os.path.exists(marker):
            return status
        print("the virtual display did not start; trying again", file=sys.stderr)
        time.sleep(1 + attempt)
    print("the virtual display (Xvfb) never started", file=sys.stderr)
    return 1


def main():
    exit_on_stop()
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        open(sys.argv[3], "w").close()
        try:
            inner(sys.argv[2])
        except Failed as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
        print("passed")
        return 0
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="trimensa-xvfb-") as marker_dir:
        return outer(os.path.abspath(sys.argv[1]), marker_dir)


if __name__ == "__main__":
    sys.exit(main())
