#!/usr/bin/env python3
"""The window as a person uses it: the real program on a virtual X display, keys typed with
xdotool, the window read back pixel by pixel.

What the window must show at each step is what the scripted run of the same keys shows (its
snapshots are the screen model drawn as pixels), so the test checks the front end: that the
picture is all there, in its place in the 4:3 picture, in the right colours, at every step, and
that keys, F12, closing the window and the end of the program work. Every check polls the
window for a while instead of sleeping, and nothing needs a window manager.

Usage: window_test.py PATH/TO/trimensa
"""

import ctypes
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TOOLS = ["xvfb-run", "xauth", "xdotool", "xwd"]
SCREEN = "1280x1024x24"
WAIT_S = 20  # how long a picture may take to appear

# The session: each step types its keys, then the window must show the scripted run's snapshot
# of the same name. Keys are those of a key script: characters and {NAMES}.
FIGURE_KEYS = ("1" "0{ENTER}0{ENTER}0{ENTER}" "50{ENTER}30{ENTER}0{ENTER}" "Q{ENTER}"
               "1{ENTER}2{ENTER}" "Q{ENTER}")
STEPS = [
    ("menu", ""),
    ("figure", FIGURE_KEYS),
    ("view", "3"),
    ("back", "{F1}"),
]
END_KEYS = "8"

XDOTOOL_NAMES = {"{ENTER}": "Return", "{F1}": "F1", "{F12}": "F12", " ": "space", ",": "comma",
                 ".": "period", "-": "minus"}

TEXT_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
            (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
            (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
            (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
GRAPHICS_RGB = {1: TEXT_RGB[11], 2: TEXT_RGB[13], 3: TEXT_RGB[15]}  # cyan, magenta, white

TOLERANCE = 40  # per channel: the linear copy may blend a little at pixel edges


class Failed(Exception):
    pass


def tokens(keys):
    out, i = [], 0
    while i < len(keys):
        if keys[i] == "{":
            end = keys.index("}", i)
            out.append(keys[i:end + 1])
            i = end + 1
        else:
            out.append(keys[i])
            i += 1
    return out


# --- Pictures -------------------------------------------------------------------------------

class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb  # rgb: bytes, 3 per pixel

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def write_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.width, self.height) + bytes(self.rgb))


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failed(f"{path} is not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if (depth, colour, interlace) != (8, 2, 0):
                raise Failed(f"{path}: expected 8-bit RGB without interlace")
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    stride = width * 3
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            upper_left = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[i] = (line[i] + predictor) & 255
        out += line
        previous = line
    return Picture(width, height, bytes(out))


def grab_window(window):
    """The window's pixels as the X server has them, or None while it cannot be read."""
    try:
        data = subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True,
                              timeout=10, check=True).stdout
    except (subprocess.SubprocessError, OSError):
        return None
    if len(data) < 100:
        return None
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks, colours = header[14:17], header[19]
    if bits_per_pixel != 32:
        raise Failed(f"xwd gave {bits_per_pixel} bits per pixel; run Xvfb with depth 24")
    return WindowPicture(width, height, data[header_size + colours * 12:], bytes_per_line,
                         "little" if byte_order == 0 else "big", masks)


class WindowPicture:
    """An xwd picture, its pixels decoded when asked for."""

    def __init__(self, width, height, pixels, bytes_per_line, byte_order, masks):
        self.width, self.height = width, height
        self.pixels, self.bytes_per_line, self.byte_order = pixels, bytes_per_line, byte_order
        self.masks = [(m, (m & -m).bit_length() - 1) for m in masks]

    def at(self, x, y):
        i = y * self.bytes_per_line + x * 4
        value = int.from_bytes(self.pixels[i:i + 4], self.byte_order)
        return tuple((value & m) >> shift for m, shift in self.masks)

    def write_ppm(self, path):
        rgb = bytearray()
        for y in range(self.height):
            for x in range(self.width):
                rgb += bytes(self.at(x, y))
        Picture(self.width, self.height, bytes(rgb)).write_ppm(path)


def picture_rect(width, height):
    """The 4:3 rectangle the screen fills in a window of this size, centred."""
    if width * 3 > height * 4:
        w, h = height * 4 // 3, height
    else:
        w, h = width, width * 3 // 4
    return (width - w) // 2, (height - h) // 2, w, h


def window_pixel(shot, screen_width, screen_height, x, y):
    """The window pixel at the centre of screen pixel (x, y)."""
    left, top, w, h = picture_rect(shot.width, shot.height)
    return shot.at(left + int((x + 0.5) * w / screen_width), top + int((y + 0.5) * h / screen_height))


def close(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def mismatches(shot, expected, limit=10):
    """Screen pixels whose window pixel differs from the expected picture's."""
    found = []
    for y in range(expected.height):
        for x in range(expected.width):
            want = expected.at(x, y)
            got = window_pixel(shot, expected.width, expected.height, x, y)
            if not close(got, want):
                found.append((x, y, want, got))
                if len(found) >= limit:
                    return found
    return found


def layout_check(expected, colour):
    """For windows too small to show every pixel sharply: the pixels of one colour must cover the
    part of the window where the 4:3 picture puts them (within 2 window pixels)."""
    xs = [x for y in range(expected.height) for x in range(expected.width) if expected.at(x, y) == colour]
    ys = [y for y in range(expected.height) for x in range(expected.width) if expected.at(x, y) == colour]
    if not xs:
        raise Failed(f"the expected picture has no pixel of colour {colour}")
    channel = max(range(3), key=lambda c: colour[c])

    def looks_like(pixel):  # the colour, possibly blended with black
        return pixel[channel] >= 50 and all(pixel[c] * 255 <= pixel[channel] * (colour[c] + 40)
                                            for c in range(3) if c != channel)

    def check(shot):
        left, top, w, h = picture_rect(shot.width, shot.height)
        want = (left + min(xs) * w / expected.width, top + min(ys) * h / expected.height,
                left + (max(xs) + 1) * w / expected.width, top + (max(ys) + 1) * h / expected.height)
        found = [(x, y) for y in range(shot.height) for x in range(shot.width)
                 if looks_like(shot.at(x, y))]
        if not found:
            return f"no pixel of colour {colour} in the window"
        got = (min(x for x, _ in found), min(y for _, y in found),
               max(x for x, _ in found) + 1, max(y for _, y in found) + 1)
        if any(abs(a - b) > 2 for a, b in zip(got, want)):
            return f"colour {colour} spans {got} in the window, not {tuple(round(v) for v in want)}"
        return None
    return check


def letterbox_is_black(shot):
    left, top, w, h = picture_rect(shot.width, shot.height)
    probes = [(left // 2, shot.height // 2), (left + w + (shot.width - left - w) // 2, shot.height // 2),
              (shot.width // 2, top // 2), (shot.width // 2, top + h + (shot.height - top - h) // 2)]
    return all(close(shot.at(x, y), (0, 0, 0)) for x, y in probes
               if 0 <= x < shot.width and 0 <= y < shot.height)


# --- The program ----------------------------------------------------------------------------

class Window:
    def __init__(self, binary, folder, log):
        self.folder, self.log = folder, log
        env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        self.out = open(os.path.join(folder, "stdout.txt"), "wb")
        self.process = subprocess.Popen([binary], cwd=folder, env=env, stdout=self.out,
                                        stderr=subprocess.STDOUT)
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--name", "^TRIMENSA"],
                                   capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failed("no window named TRIMENSA appeared within 30 s" + self.output())
        ids = found.stdout.split()
        if not ids:
            self.kill()
            raise Failed("xdotool found no TRIMENSA window" + self.output())
        self.id = ids[0]
        self.size = None  # as the program made it, until resized
        subprocess.run(["xdotool", "windowfocus", self.id], capture_output=True, timeout=10)

    def output(self):
        self.out.flush()
        text = open(self.out.name, "rb").read().decode("utf-8", "replace")
        return f"\nprogram output:\n{text}" if text else ""

    def type(self, keys):
        names = [XDOTOOL_NAMES.get(t, t) for t in tokens(keys)]
        if names:
            subprocess.run(["xdotool", "key", "--window", self.id, "--delay", "40"] + names,
                           check=True, timeout=60)

    def resize(self, width, height):
        subprocess.run(["xdotool", "windowsize", self.id, str(width), str(height)], check=True,
                       timeout=10)
        self.size = (width, height)

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.id], capture_output=True,
                              text=True, timeout=10).stdout.strip()

    def cpu_seconds(self):
        fields = open(f"/proc/{self.process.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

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

    def show_until(self, name, expected, check=None, every_pixel=True):
        """Polls the window until it shows the expected picture (and check passes)."""
        size = self.size
        deadline = time.monotonic() + WAIT_S
        shot, problem = None, "no picture could be read"
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failed(f"at '{name}' the program ended with status {self.process.returncode}"
                             + self.output())
            shot = grab_window(self.id)
            if shot is not None and size and (shot.width, shot.height) != size:
                problem = f"the window is {shot.width}x{shot.height}, not {size[0]}x{size[1]}"
            elif shot is not None:
                wrong = mismatches(shot, expected) if every_pixel else []
                if not wrong and not letterbox_is_black(shot):
                    problem = "the bars around the 4:3 picture are not black"
                elif not wrong:
                    problem = check(shot) if check else None
                    if problem is None:
                        self.log(f"{name}: the window shows the screen")
                        return shot
                else:
                    problem = "screen pixels (x, y, expected, window): " + str(wrong)
            time.sleep(0.25)
        if shot is not None:
            path = os.path.join(os.getcwd(), f"window_test_{name}.ppm")
            shot.write_ppm(path)
            problem += f"\nthe last picture of the window is in {path}"
        raise Failed(f"at '{name}' the window did not show the expected screen within {WAIT_S} s: "
                     + problem)

    def idle_cpu(self, name):
        before = self.cpu_seconds()
        time.sleep(2)
        used = self.cpu_seconds() - before
        self.log(f"{name}: {used:.2f} s of CPU in 2 s of waiting")
        if used > 0.2:
            raise Failed(f"at '{name}' the waiting program used {used:.2f} s of CPU in 2 s")


def send_close_request(window_id):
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

    class ClientMessage(ctypes.Structure):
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
    event.window = int(window_id)
    event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window_id), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


# --- The checks -----------------------------------------------------------------------------

def run_oracle(binary, folder):
    """The scripted run of the same keys: its snapshots are what the window must show."""
    script = "".join(keys + "{SNAP %s}" % name for name, keys in STEPS) + END_KEYS
    os.mkdir(folder)
    keys_file = os.path.join(folder, "keys.txt")
    open(keys_file, "w").write(script)
    done = subprocess.run([binary, "--script", keys_file, "--dump", "snaps"], cwd=folder,
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise Failed(f"the scripted run ended with status {done.returncode}: {done.stderr}")
    snaps = {}
    for name, _ in STEPS:
        base = os.path.join(folder, "snaps", name)
        snaps[name] = (json.load(open(base + ".json")), read_png(base + ".png"))
    return snaps


def line_check(snap):
    """In the view: the line's two end pixels in colour 1 and the legend in colour 3, where the
    scripted run has them, with the background just beyond each end."""
    pixels = snap["pixels"]
    line = [(x, y) for y, row in enumerate(pixels) for x, c in enumerate(row) if c == "1"]
    if not line:
        raise Failed("the scripted view shows no line")
    ends = [min(line), max(line)]
    legend = [(x, y) for y in range(23 * 8, 25 * 8) for x in range(320) if pixels[y][x] == "3"]
    background = TEXT_RGB[snap["background"]]

    def check(shot):
        for x, y in ends:
            got = window_pixel(shot, 320, 200, x, y)
            if not close(got, GRAPHICS_RGB[1]):
                return f"line end ({x}, {y}) shows {got}, not cyan"
        (x0, _), (x1, _) = ends
        outside = [(x0 - 1, y) for x, y in [ends[0]] if x0 > 0] + \
                  [(x1 + 1, y) for x, y in [ends[1]] if x1 < 319]
        for x, y in outside:
            if pixels[y][x] == "0" and not close(window_pixel(shot, 320, 200, x, y), background):
                return f"the pixel ({x}, {y}) beyond the line's end is not background"
        for x, y in legend:
            if not close(window_pixel(shot, 320, 200, x, y), GRAPHICS_RGB[3]):
                return f"legend pixel ({x}, {y}) is not white"
        return None
    return ends, legend, check


def same_picture(a, b):
    return (a.width, a.height) == (b.width, b.height) and a.rgb == b.rgb


def session(binary, root, log):
    snaps = run_oracle(binary, os.path.join(root, "oracle"))
    folder = os.path.join(root, "window")
    os.mkdir(folder)
    window = Window(binary, folder, log)
    try:
        for name, keys in STEPS:
            window.type(keys)
            snap, picture = snaps[name]
            check = None
            if name == "view":
                if snap["mode"] == "graphics":
                    ends, legend, check = line_check(snap)
                    log(f"view: line ends {ends}, {len(legend)} legend pixels")
                else:
                    log("view: the viewer is not built yet; the line checks wait for it")
            shot = window.show_until(name, picture, check)
            if name in ("menu", "view"):
                window.idle_cpu(name)
                # Wider than 4:3 at the menu, taller at the view: bars at the sides, or above and
                # below. The text screen cannot be sharp at these sizes: only its layout is checked.
                window.resize(*((1000, 560) if name == "menu" else (600, 700)))
                if picture.width == 320:
                    window.show_until(name + ", resized", picture, check)
                else:
                    window.show_until(name + ", resized", picture,
                                      layout_check(picture, TEXT_RGB[1]), every_pixel=False)
                window.resize(shot.width, shot.height)
                window.show_until(name + ", size restored", picture, check)
            if name == "view":
                window.type("{F12}")
                shot_file = os.path.join(folder, "trimensa-0001.png")
                deadline = time.monotonic() + WAIT_S
                while not os.path.exists(shot_file) and time.monotonic() < deadline:
                    time.sleep(0.1)
                time.sleep(0.2)  # let the writer finish the file
                if not os.path.exists(shot_file):
                    raise Failed("F12 saved no trimensa-0001.png in the current folder")
                if not same_picture(read_png(shot_file), picture):
                    raise Failed("the F12 screenshot differs from the screen")
                title = window.title()
                if "trimensa-0001.png" not in title:
                    raise Failed(f"after F12 the window title reads '{title}'")
                log(f"view: F12 saved trimensa-0001.png, title '{title}'")
        window.type(END_KEYS)
        status = window.wait_end(15)
        if status != 0:
            raise Failed(f"after F1 and 8 the program ended with status {status}" + window.output())
        if window.output():
            raise Failed("a run that ended well printed something" + window.output())
        log("end: status 0")
    finally:
        window.kill()


def closing(binary, root, log, menu):
    """Closing the window ends the program with status 0, without a question."""
    folder = os.path.join(root, "closing")
    os.mkdir(folder)
    window = Window(binary, folder, log)
    try:
        window.show_until("closing", menu)
        send_close_request(window.id)
        status = window.wait_end(15)
        if status != 0:
            raise Failed(f"closing the window ended the program with status {status}")
        log("closing: the program ended with status 0")
    finally:
        window.kill()


def inner(binary):
    def log(text):
        print(text, flush=True)

    with tempfile.TemporaryDirectory(prefix="trimensa-window-") as root:
        session(binary, root, log)
        menu = read_png(os.path.join(root, "oracle", "snaps", "menu.png"))
        closing(binary, root, log, menu)


def outer(binary, marker_dir):
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print(f"missing {', '.join(missing)}: run tools/install-deps.sh", file=sys.stderr)
        return 1
    # xvfb-run -a can lose a race for a display number with a parallel run: try again then.
    for attempt in range(3):
        marker = os.path.join(marker_dir, f"started-{attempt}")
        done = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN}", sys.executable,
                               os.path.abspath(__file__), "--inner", binary, marker])
        if os.path.exists(marker):
            return done.returncode
        print("the virtual display did not start; trying again", file=sys.stderr)
        time.sleep(1 + attempt)
    print("the virtual display (Xvfb) never started", file=sys.stderr)
    return 1


def main():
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
