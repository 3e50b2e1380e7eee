"""The real program in its window on the virtual display, driven as a person drives it: keys
typed with xdotool, the window read back, closed as a window manager closes it."""

import ctypes
import os
import subprocess
import time

from pictures import Failed, grab_window, letterbox_is_black, mismatches
from scripted import tokens

# How long a picture may take to appear, at most: an upper bound for a busy machine (every core
# taken, or a sanitizer build), never a pause; each wait ends as soon as its condition holds.
WAIT_S = 60

XDOTOOL_NAMES = {"{ENTER}": "Return", "{CTRL-C}": "ctrl+c", "{BKSP}": "BackSpace",
                 "{ESC}": "Escape", "{ALT-ENTER}": "alt+Return", " ": "space", ",": "comma", ".": "period", "-": "minus",
                 **{"{F%d}" % n: "F%d" % n for n in range(1, 13)},
                 **{"{KP%d}" % n: "KP_%d" % n for n in range(10)}}


class Window:
    def __init__(self, binary, folder, log, arguments=(), audio_file=None):
        self.folder, self.log, self.size = folder, log, None  # size: as made, until resized
        env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        if audio_file:  # SDL's disk driver writes the samples to a file, in real time
            env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio_file)
        # In a sanitizer build: the X and D-Bus libraries that SDL loads, and unloads at its end,
        # leave allocations behind that the leak checker cannot attribute; the other checks stay.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                     "detect_leaks=0"]))
        self.stdout = open(os.path.join(folder, "stdout.txt"), "wb")
        self.stderr = open(os.path.join(folder, "stderr.txt"), "wb")
        self.process = subprocess.Popen([binary, *arguments], cwd=folder, env=env,
                                        stdout=self.stdout, stderr=self.stderr)
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--all", "--pid",
                                    str(self.process.pid), "--name", "^TRIMENSA"],
                                   capture_output=True, text=True, timeout=WAIT_S)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failed(f"no window named TRIMENSA appeared within {WAIT_S} s" + self.output())
        if not found.stdout.split():
            self.kill()
            raise Failed("xdotool found no TRIMENSA window" + self.output())
        self.id = found.stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", self.id], capture_output=True, timeout=WAIT_S)

    def printed(self):
        self.stdout.flush()
        return open(self.stdout.name, "rb").read().decode("utf-8", "replace")

    def output(self):
        self.stderr.flush()
        errors = open(self.stderr.name, "rb").read().decode("utf-8", "replace")
        return "".join(f"\n{what}:\n{text}" for what, text in
                       [("standard output", self.printed()), ("standard error", errors)] if text)

    def type(self, keys):
        names = [XDOTOOL_NAMES.get(t, t) for t in tokens(keys)]
        if not names:
            return
        done = subprocess.run(["xdotool", "key", "--window", self.id, "--delay", "40"] + names,
                              capture_output=True, text=True, timeout=WAIT_S + len(names))
        if done.returncode != 0:
            # A key that ends the program closes the window before xdotool lets go of the keys.
            try:
                self.process.wait(timeout=WAIT_S)
            except subprocess.TimeoutExpired:
                raise Failed(f"xdotool could not type {keys!r}: {done.stderr}")

    def shows_before_end(self, name, expected):
        """Polls the window, as fast as it can be read, until it shows the expected picture; the
        program may end right after, but not before."""
        deadline = time.monotonic() + WAIT_S
        while time.monotonic() < deadline:
            shot = grab_window(self.id)
            if shot is not None and not mismatches(shot, expected):
                self.log(f"{name}: the window shows the screen")
                return
            if self.process.poll() is not None:
                raise Failed(f"at '{name}' the window closed before it showed the screen")
        raise Failed(f"at '{name}' the window did not show the expected screen in {WAIT_S} s")

    def geometry(self):
        shot = grab_window(self.id)
        return (shot.width, shot.height) if shot is not None else None

    def hold(self, key, until):
        """Holds a key down, so that the X server repeats it, until the function given returns
        something (returned then), or fails after WAIT_S; lets the key go in any case."""
        subprocess.run(["xdotool", "keydown", "--window", self.id, key], check=True,
                       timeout=WAIT_S)
        try:
            deadline = time.monotonic() + WAIT_S
            while time.monotonic() < deadline:
                got = until()
                if got:
                    return got
                if self.process.poll() is not None:
                    raise Failed(f"the program ended while {key} was held" + self.output())
            return None
        finally:
            subprocess.run(["xdotool", "keyup", "--window", self.id, key], check=True,
                           timeout=WAIT_S)

    def resize(self, width, height):
        subprocess.run(["xdotool", "windowsize", self.id, str(width), str(height)], check=True,
                       timeout=WAIT_S)
        self.size = (width, height)

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.id], capture_output=True,
                              text=True, timeout=WAIT_S).stdout.strip()

    def cpu_seconds(self):
        fields = open(f"/proc/{self.process.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def idle_cpu(self, name, limit_s=0.2):
        """A waiting program uses next to no CPU: some 2 s of waiting, within WAIT_S, take at most
        limit_s of it. (What it drew last may still be sent on a busy machine when the wait
        starts; a program that keeps busy while it waits never has such 2 s.)"""
        deadline, used = time.monotonic() + WAIT_S, []
        while time.monotonic() < deadline:
            before, started = self.cpu_seconds(), time.monotonic()
            time.sleep(2)  # the span measured, not a wait for something
            used.append((self.cpu_seconds() - before) * 2 / (time.monotonic() - started))
            if used[-1] <= limit_s:
                self.log(f"{name}: {used[-1]:.2f} s of CPU in 2 s of waiting")
                return
        raise Failed(f"at '{name}' the waiting program used " + ", ".join(
            f"{u:.2f}" for u in used) + " s of CPU in each 2 s")

    def wait_end(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failed(f"the program did not end within {seconds} s" + self.output())

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def show_until(self, name, expected, check=None, every_pixel=True, ignore=()):
        """Polls the window until it shows the expected picture and the check passes."""
        deadline = time.monotonic() + WAIT_S
        shot, problem = None, "no picture could be read"
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failed(f"at '{name}' the program ended with status "
                             f"{self.process.returncode}" + self.output())
            shot = grab_window(self.id)
            if shot is not None and self.size and (shot.width, shot.height) != self.size:
                problem = f"the window is {shot.width}x{shot.height}, not {self.size}"
            elif shot is not None:
                wrong = mismatches(shot, expected, ignore) if every_pixel else []
                if wrong:
                    problem = "screen pixels (x, y, expected, window): " + str(wrong)
                elif not letterbox_is_black(shot):
                    problem = "the bars around the 4:3 picture are not black"
                else:
                    problem = check(shot) if check else None
                    if problem is None:
                        self.log(f"{name}: the window shows the screen")
                        return shot
            time.sleep(0.2)
        if shot is not None:
            path = os.path.join(os.getcwd(), "window_test_" + name.replace(" ", "_") + ".ppm")
            shot.write_ppm(path)
            problem += f"\nthe last picture of the window is in {path}"
        raise Failed(f"at '{name}' the window did not show the expected screen within "
                     f"{WAIT_S} s: {problem}")

    def close(self):
        """What a window manager sends when the user closes the window: WM_DELETE_WINDOW."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):  # XClientMessageEvent, padded to an XEvent
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("pad", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(None)
        if not display:
            raise Failed("cannot open the X display to close the window")
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = int(self.id)
        event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, int(self.id), 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)
