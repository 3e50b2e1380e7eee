#!/usr/bin/env python3
"""The window's cost as a person meets it: the program under Xvfb with the 500-point sample VASE
in view, 300 cursor-key presses sent through XTEST at 60 a second, the window's pixels polled
through XShm after each key. Prints the median time from a key to changed pixels (and when keys
fell behind their schedule, that the run measured the frame pacing), the CPU a move, the system
calls a move (strace -c -f, in a run of its own), the frames
shown and those identical to the frame before (counted by the preloaded frame counter), the
resident memory, the time from the view's key to its settled picture and from the start to the
main menu; all of it again with one software-renderer thread (LP_NUM_THREADS=1); and the CPU of a
waiting prompt over 10 s.
Not a test: the figures go into doc/performance.md.

Usage: bench/window.py [PROGRAM [FRAME_COUNTER]]
  (default build-bench/app/trimensa and build-bench/bench/libtrimensa_frame_count.so)
"""

import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MOVES = 300
RATE = 60  # keys a second
SCREEN = "1600x1200x24"  # room for the window's own 1280 x 960

IPC_PRIVATE, IPC_CREAT, IPC_RMID, Z_PIXMAP = 0, 0o1000, 0, 2


class XImage(ctypes.Structure):  # the leading fields of Xlib's XImage
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class ShmInfo(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int),
                ("shmaddr", ctypes.c_void_p), ("readOnly", ctypes.c_int)]


class Display:
    """An X connection that reads a window through shared memory and presses keys by XTEST."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.ext = ctypes.CDLL("libXext.so.6")
        self.test = ctypes.CDLL("libXtst.so.6")
        self.libc = ctypes.CDLL(None)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultVisual.restype = ctypes.c_void_p
        self.x.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.ext.XShmCreateImage.restype = ctypes.POINTER(XImage)
        self.ext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint,
                                             ctypes.c_int, ctypes.c_char_p,
                                             ctypes.POINTER(ShmInfo), ctypes.c_uint,
                                             ctypes.c_uint]
        self.ext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(ShmInfo)]
        self.ext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                          ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int,
                                          ctypes.c_ulong]
        self.test.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.libc.shmat.restype = ctypes.c_void_p
        self.libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        self.libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display")
        self.image = None

    def watch(self, window, width, height):
        self.window = window
        self.info = ShmInfo()
        self.image = self.ext.XShmCreateImage(self.display, self.x.XDefaultVisual(self.display, 0),
                                              self.x.XDefaultDepth(self.display, 0), Z_PIXMAP,
                                              None, ctypes.byref(self.info), width, height)
        self.size = self.image.contents.bytes_per_line * height
        self.info.shmid = self.libc.shmget(IPC_PRIVATE, self.size, IPC_CREAT | 0o600)
        self.info.shmaddr = self.libc.shmat(self.info.shmid, None, 0)
        self.image.contents.data = self.info.shmaddr
        self.ext.XShmAttach(self.display, ctypes.byref(self.info))
        self.x.XSync(self.display, 0)
        self.libc.shmctl(self.info.shmid, IPC_RMID, None)

    def grab(self):
        self.ext.XShmGetImage(self.display, self.window, self.image, 0, 0, ctypes.c_ulong(-1))
        return ctypes.string_at(self.info.shmaddr, self.size)

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.test.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.test.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XFlush(self.display)


def cpu_seconds(pid):
    """The CPU time of all the process's threads, in nanoseconds from the scheduler where it
    tells them: user and system time in clock ticks are charged by sampling, which for the
    0.1 s of a run's moves varies by a third from run to run."""
    total, counted = 0, False
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            total += int(open(f"/proc/{pid}/task/{task}/schedstat").read().split()[0])
            counted = True
        except (OSError, ValueError, IndexError):
            pass
    if counted:
        return total / 1e9
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_kb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def settle(x, quiet_s=0.3, limit_s=60):
    """Waits until the window's pixels stay the same for quiet_s; returns when they last changed."""
    last, changed = x.grab(), time.monotonic()
    deadline = changed + limit_s
    while time.monotonic() - changed < quiet_s and time.monotonic() < deadline:
        now = x.grab()
        if now != last:
            last, changed = now, time.monotonic()
        time.sleep(0.002)
    return changed


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          timeout=30).stdout


class SystemCalls:
    """The system calls of a process and its threads while it is traced (strace -c -f): start
    before the moves, stop after them."""

    def __init__(self, pid, work):
        self.output = os.path.join(work, "calls.txt")
        self.strace = subprocess.Popen(["strace", "-c", "-f", "-o", self.output, "-p", str(pid)],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # Traced once strace says it has attached to every thread.
        while b"attached" not in self.strace.stderr.readline():
            if self.strace.poll() is not None:
                raise SystemExit("strace could not trace the program")

    def stop(self):
        """The calls by name, and their total."""
        self.strace.send_signal(signal.SIGINT)
        self.strace.communicate(timeout=30)
        calls = {}
        for line in open(self.output):
            fields = line.split()
            if len(fields) >= 5 and fields[0][0].isdigit() and fields[-1] != "total":
                calls[fields[-1]] = int(fields[3])
        return calls


def run(program, work, env, counter, prompt, trace=False):
    """One session; returns its figures."""
    figures = {}
    count_file = os.path.join(work, "frames.txt")
    if counter:
        env = dict(env, LD_PRELOAD=counter, TRIMENSA_FRAME_COUNT=count_file)
    launched = time.monotonic()
    process = subprocess.Popen([program, "--frontend", "sdl", "--mute", "--drive", f"A={work}",
                                "--drive", f"C={work}"], cwd=work, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = xdotool("search", "--sync", "--pid", str(process.pid), "--name",
                         "^TRIMENSA").split()[0]
        xdotool("windowfocus", "--sync", window)
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", window).split())
        x = Display()
        x.watch(int(window), int(geometry["WIDTH"]), int(geometry["HEIGHT"]))
        figures["menu"] = settle(x, quiet_s=1.5) - launched  # the title, then the menu
        xdotool("key", "--window", window, "6")
        time.sleep(0.3)
        xdotool("type", "--window", window, "VASE")
        xdotool("key", "--window", window, "Return")
        time.sleep(0.3)
        xdotool("key", "--window", window, "Return")
        settle(x)
        pressed = time.monotonic()
        x.key("3")
        figures["view entered"] = settle(x) - pressed
        calls = SystemCalls(process.pid, work) if trace else None
        before_cpu, latencies = cpu_seconds(process.pid), []
        # Each key on its schedule; the window is grabbed only after a key, until its frame
        # shows, and that frame is what the next key's frame is told apart from (a grab of the
        # whole window before each key made the run fall behind and then measure the pacing).
        start, late, last = time.monotonic(), 0, x.grab()
        for i in range(MOVES):
            due = start + i / RATE
            while time.monotonic() < due:
                time.sleep(0.0005)
            sent = time.monotonic()
            late += sent > due + 1 / RATE
            x.key("Left" if i % 2 == 0 else "Right")
            now = x.grab()
            while now == last and time.monotonic() - sent < 1:
                now = x.grab()
            latencies.append(time.monotonic() - sent)
            last = now
        figures["late keys"] = late
        settle(x)
        if calls:
            figures["calls"] = calls.stop()
        figures["key to pixels"] = statistics.median(latencies)
        figures["CPU a move"] = (cpu_seconds(process.pid) - before_cpu) / MOVES
        figures["resident"] = rss_kb(process.pid)
        if prompt:
            x.key("F2")  # the scale's typed line, its cursor blinking
            settle(x)
            before_cpu = cpu_seconds(process.pid)
            time.sleep(10)
            figures["prompt 10 s"] = cpu_seconds(process.pid) - before_cpu
            x.key("U")  # scaled up
            x.key("Return")
            settle(x)
        x.key("F1")
        settle(x)
        x.key("8")
        process.wait(timeout=20)
        if counter and os.path.exists(count_file):
            frames, identical = map(int, open(count_file).read().split())
            figures["frames"], figures["identical"] = frames, identical
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return figures


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-bench/app/trimensa")
    counter = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                              "build-bench/bench/libtrimensa_frame_count.so")
    if not os.path.exists(counter):
        print(f"no frame counter at {counter}: frames are not counted", file=sys.stderr)
        counter = None
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", SCREEN, "-nolisten",
                             "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    number = xvfb.stdout.readline().decode().strip()
    work = tempfile.mkdtemp(prefix="trimensa-window-bench-")
    try:
        data = os.path.join(here, "..", "data")
        for name in os.listdir(data):
            shutil.copy(os.path.join(data, name), work)
        os.environ["DISPLAY"] = f":{number}"
        env = dict(os.environ, SDL_VIDEODRIVER="x11")
        print(f"{os.cpu_count()} cores; {MOVES} moves at {RATE} a second")
        for threads in (None, "1"):
            cases = dict(env, LP_NUM_THREADS=threads) if threads else env
            label = "one renderer thread" if threads else "default"
            timed = run(program, work, cases, None, prompt=threads is None)
            counted = run(program, work, cases, counter, prompt=False) if counter else {}
            print(f"{label}: key to pixels {timed['key to pixels'] * 1000:.1f} ms (median), "
                  f"CPU a move {timed['CPU a move'] * 1000:.2f} ms, "
                  f"view entered in {timed['view entered']:.3f} s, "
                  f"start to the menu {timed['menu']:.2f} s, "
                  f"VmRSS {timed['resident']} kB")
            if timed["late keys"] > MOVES // 10:
                print(f"{label}: {timed['late keys']} of {MOVES} keys sent more than a frame "
                      "late: the run is locked to the frame pacing, and its key to pixels is the "
                      "pacing's")
            if counted and counted["identical"] < 0:
                print(f"{label}: frames shown {counted['frames']} (through a renderer: identical "
                      "ones not told apart)")
            elif counted:
                share = 100 * counted["identical"] / max(counted["frames"], 1)
                print(f"{label}: frames shown {counted['frames']}, identical to the one before "
                      f"{counted['identical']} ({share:.1f} %)")
            if threads is None and shutil.which("strace"):
                calls = run(program, work, cases, None, prompt=False, trace=True)["calls"]
                total = sum(calls.values())
                most = ", ".join(f"{name} {count / MOVES:.1f}" for name, count in
                                 sorted(calls.items(), key=lambda item: -item[1])[:6])
                print(f"{label}: system calls a move {total / MOVES:.1f} (goal: 8 or fewer; "
                      f"{most})")
            if "prompt 10 s" in timed:
                print(f"waiting prompt: {timed['prompt 10 s']:.2f} s of CPU in 10 s")
    finally:
        xvfb.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
