#!/usr/bin/python3
"""The page as a person uses it: the page served on 127.0.0.1, Debian's Chromium without a
display, real key events sent by chromium-driver, the canvas read back pixel by pixel.

At each step the canvas must show what the scripted run of the same keys shows (its snapshots
are the screen model drawn as pixels). Files go in through the page's own file chooser and come
out through its downloads; a save must outlive a reload. A session is tapped on the on-screen
keys at two phone sizes with touch emulated; the layout is measured from 320 px wide; tabs save
at once and a full storage refuses a save; Share's links and links of keys are opened in other
tabs; the screen's text for screen readers is read; the page starts again with its server gone.
Every check polls for a while instead of sleeping.

Usage: page_test.py PATH/TO/trimensa PATH/TO/build-web (the site served is build-web/site/)
"""

import base64
import functools
import json
import math
import http.server
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sdl"))
from pictures import Failed, Picture, read_png  # noqa: E402
from ending import exit_on_stop  # noqa: E402
from scripted import run_oracle, tokens  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select
    import browser
    from browser import CHROMIUM, DRIVER
except ImportError:
    webdriver = None
    CHROMIUM = DRIVER = ""
WAIT_S = 60  # an upper bound for a busy machine, never a pause
SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))

SELENIUM_KEYS = {"{ENTER}": Keys.ENTER, "{ESC}": Keys.ESCAPE, "{BKSP}": Keys.BACKSPACE,
                 "{UP}": Keys.UP, "{DOWN}": Keys.DOWN, "{LEFT}": Keys.LEFT, "{RIGHT}": Keys.RIGHT,
                 "{PGDN}": Keys.PAGE_DOWN, "{PGUP}": Keys.PAGE_UP, "{HOME}": Keys.HOME,
                 "{END}": Keys.END, "{F12}": Keys.F12,
                 **{"{F%d}" % n: getattr(Keys, "F%d" % n) for n in range(1, 11)},
                 **{"{KP%d}" % n: getattr(Keys, "NUMPAD%d" % n) for n in range(10)}} \
    if webdriver else {}

# The first session: a figure typed in and viewed, scaled, turned, moved, the help pages, the
# figure saved; a break at a typed line ends the run. After each step's keys the canvas must
# show the scripted run's snapshot of that name; "typing" steps show a typed line (compared
# without the blinking cursor, which is checked on its own).
FIRST = [
    ("menu", ""),
    ("figure", "1" "0{ENTER}0{ENTER}0{ENTER}" "50{ENTER}30{ENTER}0{ENTER}"
               "-20{ENTER}10{ENTER}40{ENTER}" "Q{ENTER}" "1{ENTER}2{ENTER}2{ENTER}3{ENTER}"
               "Q{ENTER}"),
    ("view", "3"),
    ("scale", "{F2}"),
    ("scaled", "U{ENTER}"),
    ("turned", "{F3}R{ENTER}30{ENTER}"),
    ("moved", "{LEFT}"),
    ("help", "{F5}"),
    ("help-keys", "1{ENTER}"),
    ("help-more", " "),
    ("help-end", " "),
    ("help-again", " "),
    ("view-again", "3{ENTER}"),
    ("back", "{F1}"),
    ("save", "5"),
    ("saved", "WEBTEST{ENTER}"),
    ("menu-again", "{ENTER}"),
    ("form", "1"),
]
TYPING = {"scale", "help", "help-again", "save", "saved", "form"}
BREAK = "{CTRL-C}"

# The second session, after a reload: the figure saved is loaded and shown again, then the files
# opened in the page (a figure and an OBJ model, on drive C, the current drive) are loaded by
# their names alone and viewed; a load of a file that is not there is reported (a wait inside
# the error handler); End program.
SECOND = [
    ("menu", ""),
    ("loaded", "6WEBTEST{ENTER}"),
    ("edit", "{ENTER}2"),
    ("points", "1"),
    ("lines", "{ENTER}2"),
    ("edit-back", "{ENTER}"),
    ("menu-back", "4"),
    ("view", "3"),
    ("house-loaded", "{F1}6HOUSE{ENTER}"),
    ("house", "{ENTER}3"),
    ("box-loaded", "{F1}6BOX{ENTER}"),
    ("box", "{ENTER}3"),
    ("not-found", "{F1}6NOSUCH{ENTER}"),
    ("menu-last", "{ENTER}"),
]
SECOND_TYPING = {"loaded", "points", "lines", "house-loaded", "box-loaded", "not-found"}

BOX_OBJ = "".join("v %d %d %d\n" % (x, y, z) for x in (-20, 20) for y in (-20, 20)
                  for z in (-20, 20)) + "f 1 2 4 3\nf 5 6 8 7\nf 1 2 6 5\nf 3 4 8 7\n"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def descendants(pid):
    """The process ids below pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                parent = int(open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return total


class Page:
    def __init__(self, url, downloads, profile):
        # Tabs in the background run as the one in front does, so that several can start at once.
        options = browser.options("--window-size=1280,1024", f"--user-data-dir={profile}",
                                  "--autoplay-policy=no-user-gesture-required",
                                  "--disable-background-timer-throttling",
                                  "--disable-renderer-backgrounding",
                                  "--disable-backgrounding-occluded-windows")
        options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                                  "download.prompt_for_download": False})
        self.driver = browser.start(options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": downloads})
        self.url, self.downloads = url, downloads

    def quit(self):
        self.driver.quit()

    def state(self):
        return self.driver.execute_script("return TrimensaPage.state()")

    def until(self, what, test):
        deadline = time.monotonic() + WAIT_S
        while time.monotonic() < deadline:
            value = test()
            if value:
                return value
            time.sleep(0.05)
        raise Failed(f"{what}: not within {WAIT_S} s; the page's state: {self.state()}")

    def open(self, url=None):
        self.driver.get(url or self.url)
        self.until("the page's program running", lambda: self.driver.execute_script(
            "return typeof TrimensaPage !== 'undefined' && TrimensaPage.state().ready"))
        title = self.driver.title
        if title != "TRIMENSA":
            raise Failed(f"the page's title is {title!r}")
        if self.driver.switch_to.active_element.get_attribute("id") != "screen":
            raise Failed("the screen does not have the keyboard focus on load")

    def idle(self):
        """Waiting for a key, with every key sent taken."""
        self.until("the program waiting for a key", lambda: (
            lambda s: s["waiting"] and s["keysLeft"] == 0)(self.state()))

    def type(self, keys):
        for key in tokens(keys):
            self.idle()
            actions = ActionChains(self.driver)
            if key == "{CTRL-C}":
                actions.key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL)
            else:
                actions.send_keys(SELENIUM_KEYS.get(key, key))
            actions.perform()

    def pixels(self, which="canvas"):
        state = self.state()
        data = base64.b64decode(self.driver.execute_script(
            "return TrimensaPage.pixels(arguments[0])", which))
        return Picture(state["width"], state["height"], data)

    def shows(self, name, expected, which="canvas"):
        """Polls the canvas until it shows the expected picture, every pixel of it."""
        deadline = time.monotonic() + WAIT_S
        while True:
            got = self.pixels(which)
            if (got.width, got.height) == (expected.width, expected.height) and \
                    got.rgb == expected.rgb:
                return
            if time.monotonic() > deadline:
                break
            time.sleep(0.1)
        wrong = [] if (got.width, got.height) != (expected.width, expected.height) else [
            (x, y) for y in range(expected.height) for x in range(expected.width)
            if got.at(x, y) != expected.at(x, y)]
        folder = tempfile.mkdtemp(prefix="trimensa-page-failed-")
        got.write_ppm(os.path.join(folder, name + "-page.ppm"))
        expected.write_ppm(os.path.join(folder, name + "-scripted.ppm"))
        raise Failed(f"at '{name}' the canvas ({got.width}x{got.height}) differs from the "
                     f"scripted run ({expected.width}x{expected.height}) in {len(wrong)} pixels, "
                     f"first {wrong[:5]}; both pictures are in {folder}")

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        self.until(f"the download {name}", lambda: os.path.exists(path) and
                   not os.path.exists(path + ".crdownload") and os.path.getsize(path) > 0)
        return open(path, "rb").read()

    def upload(self, path):
        before = self.state()["report"]
        self.driver.find_element(By.ID, "open-input").send_keys(path)
        return self.until(f"a report on opening {os.path.basename(path)}", lambda: (
            lambda r: r if r and r != before and not r.startswith("Importing ") else None)(
                self.state()["report"]))

    def drop(self, name, data):
        """A file dropped on the page, as a file manager drops one."""
        before = self.state()["report"]
        self.driver.execute_script("""
            const transfer = new DataTransfer();
            transfer.items.add(new File([Uint8Array.from(arguments[1])], arguments[0]));
            document.getElementById("screen").dispatchEvent(
                new DragEvent("drop", {dataTransfer: transfer, bubbles: true, cancelable: true}));
            """, name, list(data))
        return self.until(f"a report on dropping {name}", lambda: (
            lambda r: r if r and r != before and not r.startswith("Importing ") else None)(
                self.state()["report"]))

    def drive_files(self, drive):
        return self.driver.execute_script(
            "return Module.FS.readdir('/drives/' + arguments[0]).filter(n => n[0] !== '.')"
            ".sort().map(n => [n, Array.from(Module.FS.readFile('/drives/' + arguments[0] + '/'"
            " + n)).length])", drive)

    def file_bytes(self, drive, name):
        return bytes(self.driver.execute_script(
            "return Array.from(Module.FS.readFile('/drives/' + arguments[0] + '/' + arguments[1]))",
            drive, name))

    def stored(self):
        """The paths the drives' storage holds, as the browser has them."""
        return sorted(self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const request = indexedDB.open("/drives");
            request.onsuccess = () => {
                const keys = request.result.transaction("FILE_DATA").objectStore("FILE_DATA")
                    .getAllKeys();
                keys.onsuccess = () => { request.result.close(); done(keys.result.map(String)); };
            };"""))

    def chrome_cpu(self):
        """CPU seconds of the page's renderer process(es), and of all of Chromium's processes."""
        pids = descendants(self.driver.service.process.pid)
        renderers = []
        for pid in pids:
            try:
                if b"--type=renderer" in open(f"/proc/{pid}/cmdline", "rb").read():
                    renderers.append(pid)
            except OSError:
                continue
        return cpu_seconds(renderers), cpu_seconds(pids)

    def idle_cpu(self, name):
        """A waiting page asks nothing of the browser: its wait is never woken without a key, and
        the page's process uses next to no CPU, Chromium as a whole little more (its own
        housekeeping), once it has settled after the new picture and the last sound (about 3 s
        on an idle machine, longer on a busy one): some 2 s of the wait, within WAIT_S, must be
        so. A busy page would use most of a core in every 2 s, a page woken without a key would
        wake in every 2 s."""
        self.idle()
        deadline, seen = time.monotonic() + WAIT_S, []
        while time.monotonic() < deadline:
            wakes = self.state()["wakes"]
            page_before, all_before = self.chrome_cpu()
            time.sleep(2)  # the span measured, not a wait for something
            page_after, all_after = self.chrome_cpu()
            page, everything = page_after - page_before, all_after - all_before
            woken = self.state()["wakes"] - wakes
            seen.append(f"{page:.2f} s (Chromium {everything:.2f} s, woken {woken} times)")
            if page <= 0.06 and everything <= 0.3 and woken == 0:
                print(f"{name}: over 2 s of waiting the page's process used {page:.2f} s of "
                      f"CPU, Chromium {everything:.2f} s; the wait woke {woken} times")
                return
        raise Failed(f"at '{name}' the waiting page used in each 2 s: " + ", ".join(seen))


def shown_sharply(page, name, expected, root):
    """The page as the browser shows it: the canvas a 4:3 box, centred in the room above the
    bar with black beside it, every screen pixel's centre in that pixel's own colour (nearest
    neighbour, no blur)."""
    box = page.driver.execute_script("""
        const r = document.getElementById("screen").getBoundingClientRect();
        const room = document.getElementById("screen-box").getBoundingClientRect();
        const k = window.devicePixelRatio || 1;
        return [r.left * k, r.top * k, r.width * k, r.height * k,
                room.left * k, room.width * k];""")
    left, top, width, height, room_left, room_width = box
    if abs(width * 3 - height * 4) > 4 or abs((left - room_left) * 2 + width - room_width) > 2:
        raise Failed(f"at '{name}' the screen is shown at {box}: not 4:3 in the middle")
    shot = read_png_bytes(page.driver.get_screenshot_as_png(), root)
    wrong = []
    for y in range(expected.height):
        for x in range(expected.width):
            at = (int(left + (x + 0.5) * width / expected.width),
                  int(top + (y + 0.5) * height / expected.height))
            if shot.at(*at) != expected.at(x, y):
                wrong.append((x, y))
    beside = [(int(left / 2), int(top + height / 2)),
              (int((left + width + shot.width) / 2), int(top + height / 2))]
    if wrong or (left >= 2 and any(shot.at(*p) != (0, 0, 0) for p in beside)):
        raise Failed(f"at '{name}' the page shows {len(wrong)} screen pixels in another colour, "
                     f"first {wrong[:5]}, or the bars beside it are not black")
    print(f"{name}: shown {width:.0f}x{height:.0f} at ({left:.0f}, {top:.0f}), every pixel sharp")


MENU_STEPS = ("Press 6 to load a figure (CUBE, Enter, Enter again), then 3 to see it; in the view "
              "F5 is help.")


def readable(row):
    """A row as the page's text for screen readers has it: box-drawing characters as blanks."""
    return "".join(" " if 0x2500 <= ord(c) <= 0x259F else c for c in row).rstrip()


def mirrors(page, name, snap):
    """The page's text for screen readers holds the screen's 25 rows, and its polite live region
    the row the cursor is on."""
    expected = [readable(row) for row in snap["text"]]
    row = snap["cursor"][0]
    got = page.until(f"the text of '{name}' for screen readers", lambda: (lambda t: t if t[0] ==
        expected and t[1] == expected[row - 1] else None)(page.driver.execute_script(
            "return [document.getElementById('screen-text').textContent.split('\\n'),"
            " document.getElementById('cursor-row').textContent]")))
    print(f"{name}: the page's text holds the {len(got[0])} rows, the cursor's row {got[1]!r}")


def fits(page, name, narrow):
    """The canvas's box lies inside the viewport, clear of everything around it, at 4:3; the bar's
    message takes one line (cut, where the window is too narrow for it); tapped, it is shown
    whole, and the canvas makes room for it."""
    def geometry():
        return page.driver.execute_script("""
            const box = (e) => { const r = e.getBoundingClientRect();
                                 return [r.left, r.top, r.right, r.bottom]; };
            const report = document.getElementById("report");
            const below = Array.from(document.querySelectorAll(
                "#steps, #keys, #keys-left, #keys-right, #lens, #panel, #after, #bar"))
                .filter((e) => e.offsetParent !== null).map(box);
            return {canvas: box(document.getElementById("screen")), below,
                    width: innerWidth, height: innerHeight,
                    lines: report.getBoundingClientRect().height /
                        parseFloat(getComputedStyle(report).lineHeight),
                    cut: report.scrollWidth > report.clientWidth};""")

    def inside(g):
        left, top, right, bottom = g["canvas"]
        width, height = right - left, bottom - top
        clear = lambda b: bottom <= b[1] + 0.5 or b[2] <= left + 0.5 or b[0] >= right - 0.5
        return (left >= 0 and top >= 0 and right <= g["width"] + 0.5 and width > 0 and
                abs(width * 3 - height * 4) <= 4 and
                all(clear(b) and b[3] <= g["height"] + 0.5 for b in g["below"]))

    g = page.until(f"at '{name}' the canvas inside the viewport", lambda: (
        lambda g: g if inside(g) else None)(geometry()))
    if round(g["lines"]) > 1 or (narrow and not g["cut"]):
        raise Failed(f"at '{name}' the bar's message takes {g['lines']:.2f} lines, cut: {g['cut']}")
    if narrow:
        page.driver.find_element(By.ID, "report").click()
        whole = page.until(f"at '{name}' the message shown whole", lambda: (
            lambda g: g if g["lines"] > 1.5 and inside(g) else None)(geometry()))
        page.driver.find_element(By.ID, "report").click()
        print(f"{name}: tapped, the message takes {whole['lines']:.0f} lines, the canvas "
              f"{whole['canvas']}")
    print(f"{name}: the canvas at {[round(v) for v in g['canvas']]} in the {g['width']}x"
          f"{g['height']} viewport, above {len(g['below'])} boxes; the message one line")


def at_size(page, width, height, touch=False):
    """The page in a viewport of that size (a phone's, with touch, when asked)."""
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
        "enabled": touch, "maxTouchPoints": 5 if touch else 1})


def cursor_blinks(page, snap):
    """While a line is typed, the cursor's underline comes and goes on the canvas."""
    row, column = snap["cursor"]
    seen = set()
    deadline = time.monotonic() + WAIT_S
    while len(seen) < 2 and time.monotonic() < deadline:
        same = page.driver.execute_script(
            "return TrimensaPage.hash('canvas') === TrimensaPage.hash('picture')")
        seen.add("dark" if same else "lit")
        time.sleep(0.05)
    if seen != {"lit", "dark"}:
        raise Failed(f"the cursor at row {row}, column {column} was only ever {seen}")


def walk(page, steps, snaps, typing):
    sounds = []
    for name, keys in steps:
        page.type(keys)
        snap, picture = snaps[name]
        sounds += snap["sounds"]
        if name in typing:
            page.shows(name, picture, "picture")
            cursor_blinks(page, snap)
        else:
            page.shows(name, picture)
        print(f"{name}: the canvas shows the scripted run's {picture.width}x{picture.height}")
    return sounds


def expect_sounds(page, expected, name):
    heard = page.until("the sounds", lambda: (lambda s: s if len(s) >= len(expected) else None)(
        page.state()["sounds"]))
    if [list(map(float, s)) for s in heard] != [list(map(float, s)) for s in expected]:
        raise Failed(f"{name}: the page's speaker played {heard}, the scripted run {expected}")
    # The audio plays those made since the first key (a browser allows sound only after a
    # gesture), each for its ticks of 1/18.2 s, one after the other.
    played = page.state()["played"]
    tail = expected[len(expected) - len(played):] if played else []
    if not played or [p[0] for p in played] != [float(h) for h, _ in tail] or any(
            abs((end - start) - ticks / 18.2) > 1e-3 for (_, start, end), (_, ticks) in
            zip(played, tail)) or any(b[1] < a[2] - 1e-6 for a, b in zip(played, played[1:])):
        raise Failed(f"{name}: the audio played (hertz, start, end) {played} for {expected}")
    print(f"{name}: the speaker played {len(heard)} sounds as the scripted run did, the audio "
          f"the {len(played)} since the first key, in turn")


def bad_files(folder):
    """Files the page must refuse, each with the words its line must hold."""
    big = os.path.join(folder, "BIG.FIG")
    with open(big, "wb") as f:
        f.write(b"1\r\n" * (2 * 1024 * 1024 + 1))
    binary = os.path.join(folder, "PHOTO.FIG")
    open(binary, "wb").write(b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + bytes(range(256)))
    text = os.path.join(folder, "NOTES.FIG")
    open(text, "w").write("these are my notes, not a figure\r\n")
    notes = os.path.join(folder, "notes.stl")
    open(notes, "w").write("these are my notes, not a model\n")
    # The longest message last: a point cloud under a long name.
    cloud = os.path.join(folder, "the points of my scan of the garden.obj")
    open(cloud, "w").write("".join(f"v {i} 0 0\n" for i in range(501)))
    return [(big, "larger than 4 MiB"), (binary, "not a figure"), (text, "not a figure"),
            (notes, "too short for an STL file"), (cloud, "no face or line to draw")]


def torus(rings, tubes):
    """A torus about the z axis: its vertices and its triangles (from 0), two a quad."""
    vertices, triangles = [], []
    for i in range(rings):
        for j in range(tubes):
            u, v = 2 * math.pi * i / rings, 2 * math.pi * j / tubes
            r = 2 + 0.7 * math.cos(v)
            vertices.append((r * math.cos(u), r * math.sin(u), 0.7 * math.sin(v)))
    for i in range(rings):
        for j in range(tubes):
            a, b = i * tubes + j, (i + 1) % rings * tubes + j
            c, d = (i + 1) % rings * tubes + (j + 1) % tubes, i * tubes + (j + 1) % tubes
            triangles += [(a, b, c), (a, c, d)]
    return vertices, triangles


def stl_binary(vertices, triangles):
    return b"".join([b" " * 80, struct.pack("<I", len(triangles))] + [
        struct.pack("<12fH", 0, 0, 0, *vertices[a], *vertices[b], *vertices[c], 0)
        for a, b, c in triangles])


def gltf_text(vertices, triangles):
    """A glTF text file, y up, its buffer in a data URI."""
    positions = b"".join(struct.pack("<3f", *v) for v in vertices)
    indices = b"".join(struct.pack("<3H", *t) for t in triangles)
    buffer = positions + indices
    least = [min(v[k] for v in vertices) for k in range(3)]
    most = [max(v[k] for v in vertices) for k in range(3)]
    return json.dumps({
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "translation": [1, 2, 3]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
        "buffers": [{"byteLength": len(buffer), "uri": "data:application/octet-stream;base64,"
                     + base64.b64encode(buffer).decode()}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": len(positions)},
                        {"buffer": 0, "byteOffset": len(positions), "byteLength": len(indices)}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": len(vertices),
                       "type": "VEC3", "min": least, "max": most},
                      {"bufferView": 1, "componentType": 5123, "count": len(triangles) * 3,
                       "type": "SCALAR"}]}).encode()


def obj_text(vertices, triangles):
    return ("".join("v %.6f %.6f %.6f\n" % v for v in vertices) +
            "".join("f %d %d %d\n" % tuple(c + 1 for c in t) for t in triangles)).encode()


def figure_of(data):
    """The points and lines of a figure file."""
    values = data.rstrip(b"\x1a").split()
    points, lines = int(values[0]), int(values[1])
    numbers = [float(v) for v in values[2:2 + 3 * points]]
    return ([tuple(numbers[i:i + 3]) for i in range(0, len(numbers), 3)],
            [tuple(map(int, values[2 + 3 * points + 2 * i:4 + 3 * points + 2 * i]))
             for i in range(lines)])


def imports_as_the_command_line(page, binary, folder):
    """Models opened with the Open button and dropped on the page give the figures `trimensa
    import` gives, byte for byte, simplified ones too (the same readers, the same simplifier).
    Each says how it stood the model up, as the command line does."""
    os.mkdir(folder)
    small, large = torus(12, 8), torus(80, 40)
    models = [("Ring.stl", stl_binary(*small), "upload"), ("ring.gltf", gltf_text(*small), "drop"),
              ("Torus.obj", obj_text(*large), "upload"), ("dropped.obj", obj_text(*large), "drop")]
    for name, data, how in models:
        path = os.path.join(folder, name)
        open(path, "wb").write(data)
        target = os.path.join(folder, "CLI.FIG")
        done = subprocess.run([binary, "import", path, target, "--force"], capture_output=True,
                              text=True, check=True)
        line = done.stderr.splitlines()[0].split(": ", 3)[3]
        expected = open(target, "rb").read()
        report = page.upload(path) if how == "upload" else page.drop(name, data)
        stem = {"Ring.stl": "RING", "ring.gltf": "RING", "Torus.obj": "TORUS",
                "dropped.obj": "DROPPED"}[name]
        got = page.file_bytes("C", stem + ".FIG")
        if report != f"{stem}.FIG on drive C: Load {stem} ({name}: {line})" or got != expected:
            raise Failed(f"{how} {name}: the page reported {report!r} and its figure "
                         f"{'is' if got == expected else 'is not'} the command line's "
                         f"({line!r})")
        print(f"{how} {name}: {report}; the same {len(got)} bytes as `trimensa import`")


# Models made by other tools (Debian's assimp-testmodels), opened like the fixtures.
OTHER_TOOLS = ["3DS/test1.3ds", "3DS/fels.3ds", "FBX/box.fbx", "FBX/phong_cube.fbx",
               "Collada/duck.dae", "Collada/teapot_instancenodes.DAE", "3MF/box.3mf",
               "AMF/test1.amf",
               "OBJ/box.obj", "PLY/cube.ply", "OFF/Cube.off", "STL/Spider_ascii.stl",
               "glTF2/BoxTextured-glTF/BoxTextured.gltf"]


# Simplified apart (found on Debian's duck): where meshoptimizer's careful simplifier stops short
# of the count, the command line takes its grid simplifier, which npm's meshoptimizer of
# Debian's version does not have, and the page keeps the careful one's triangles. Their figures
# must fit all the same.
SIMPLIFIED_APART = {"other-duck.dae"}


def fixtures(binary, folder):
    """The importer's fixtures, written by the helper beside the tests; from them a COLLADA file
    in centimetres written with a decimal comma, a 3MF package and an AMF file deflated in their
    zip archives; a glTF whose buffer is a file of its own: [(paths chosen together, the
    model's path)]."""
    helper = os.path.join(os.path.dirname(os.path.dirname(binary)), "tests",
                          "trimensa_write_fixtures")
    written = subprocess.run([helper, folder], capture_output=True, text=True,
                             check=True).stdout.split()
    # Under names of their own ("fx-box.obj"), so that no figure takes the name of one the rest
    # of the test keeps on drive C (BOX).
    names = []
    for name in written:
        os.rename(os.path.join(folder, name), os.path.join(folder, "fx-" + name))
        names.append("fx-" + name)
    box = lambda name: open(os.path.join(folder, "fx-" + name), "rb").read()  # noqa: E731
    comma = box("box.dae").replace(b'meter="1"', b'meter="0,01"')
    if comma == box("box.dae"):
        raise Failed("the COLLADA fixture states no unit to write with a decimal comma")
    open(os.path.join(folder, "comma.dae"), "wb").write(comma)
    names.append("comma.dae")
    with zipfile.ZipFile(os.path.join(folder, "fx-box.3mf")) as stored, \
            zipfile.ZipFile(os.path.join(folder, "deflated.3mf"), "w",
                            zipfile.ZIP_DEFLATED) as deflated:
        for entry in stored.namelist():
            deflated.writestr(entry, stored.read(entry))
    with zipfile.ZipFile(os.path.join(folder, "zipped.amf"), "w", zipfile.ZIP_DEFLATED) as zipped:
        zipped.writestr("box.amf", box("box.amf"))
    names += ["deflated.3mf", "zipped.amf"]
    chosen = [([os.path.join(folder, name)], os.path.join(folder, name)) for name in names]
    vertices, triangles = torus(12, 8)
    split = os.path.join(folder, "split.gltf")
    document = json.loads(gltf_text(vertices, triangles))
    buffer = base64.b64decode(document["buffers"][0]["uri"].split(",", 1)[1])
    document["buffers"][0]["uri"] = "split.bin"
    open(split, "w").write(json.dumps(document))
    open(os.path.join(folder, "split.bin"), "wb").write(buffer)
    open(os.path.join(folder, "split.mtl"), "w").write("newmtl unused\n")
    chosen.append(([split, os.path.join(folder, "split.bin")], split))
    for model in OTHER_TOOLS:
        path = os.path.join("/usr/share/assimp/models", model)
        if not os.path.exists(path):
            continue
        # Copied under a name of its own ("other-cube.ply"), so that its figure takes the name
        # of no sample (CUBE) on drive C; a glTF with the files of its folder, as a person
        # chooses them all.
        own = os.path.join(folder, "other-" + os.path.basename(path))
        shutil.copy(path, own)
        beside = [os.path.join(os.path.dirname(path), n)
                  for n in sorted(os.listdir(os.path.dirname(path)))
                  if n != os.path.basename(path)] if path.endswith(".gltf") else []
        for companion in beside:
            shutil.copy(companion, folder)
        chosen.append(([own] + [os.path.join(folder, os.path.basename(c)) for c in beside], own))
    return chosen


def every_fixture_as_the_command_line(page, binary, folder):
    """Every fixture of every format, and models of other tools, opened in the page give the
    figure file `trimensa import` gives, byte for byte, simplified ones too; a glTF chosen with
    its buffer's file is read with it. A format only the command line reads is refused in one
    line that says so (none is left)."""
    os.mkdir(folder)
    same = 0
    for paths, model in fixtures(binary, folder):
        name = os.path.basename(model)
        target = os.path.join(folder, "CLI.FIG")
        done = subprocess.run([binary, "import", model, target, "--force"], capture_output=True,
                              text=True)
        before = page.state()["report"]
        page.driver.find_element(By.ID, "open-input").send_keys("\n".join(paths))
        report = page.until(f"a report on opening {name}", lambda: (
            lambda r: r if r and r != before and not r.startswith("Importing ") else None)(
                page.state()["report"]))
        if done.returncode != 0:
            why = done.stderr.strip().split(": ", 3)[-1]
            if not report.startswith(f"{name}: ") or why not in report:
                raise Failed(f"{name}: `trimensa import` refused it ({why!r}), the page said "
                             f"{report!r}")
            continue
        line = done.stderr.splitlines()[0].split(": ", 3)[3]
        expected = open(target, "rb").read()
        if name in SIMPLIFIED_APART:
            got = re.fullmatch(r"(\S+\.FIG) on drive C: Load \S+ \(" + re.escape(name)
                               + r": (.*)\)", report)
            points, lines = figure_of(page.file_bytes("C", got.group(1))) if got else ([], [])
            if not got or not got.group(2).startswith(line.split(", simplified")[0]) or \
                    len(points) > 500 or len(lines) > 749:
                raise Failed(f"{name}: the page reported {report!r}, the command line {line!r}")
            print(f"{name}: simplified apart: the page {got.group(2)!r}, the command line "
                  f"{line!r}")
            continue
        stored = re.fullmatch(r"(\S+\.FIG) on drive C: Load \S+ "
                              + re.escape(f"({name}: {line})"), report)
        if not stored:
            raise Failed(f"{name}: the page reported {report!r}, the command line {line!r}")
        got = page.file_bytes("C", stored.group(1))
        if got != expected:
            raise Failed(f"{name}: the page's figure ({len(got)} bytes) is not the command "
                         f"line's ({len(expected)} bytes): {line}")
        same += 1
    print(f"models: {same} figures the same bytes in the page as from `trimensa import`")


def import_bounded(page, folder):
    """A long import runs in the page's worker: the page says how long it has run and takes keys
    meanwhile, and ends it after its time limit with the command line's one line."""
    path = os.path.join(folder, "large.stl")
    open(path, "wb").write(stl_binary(*torus(1000, 500)))  # a million triangles
    page.driver.execute_script("TrimensaPage.limitImports(0.8); TrimensaPage.say('')")
    try:
        page.driver.find_element(By.ID, "open-input").send_keys(path)
        page.until("the import's progress", lambda: page.driver.execute_script(
            "return !document.getElementById('importing').hidden && document.getElementById("
            "'importing-text').textContent.startsWith('Importing large.stl… ')"))
        page.idle()
        report = page.until("the import ended", lambda: page.state()["report"])
    finally:
        page.driver.execute_script("TrimensaPage.limitImports(60)")
    refusal = ("large.stl: the STL reader failed on it or took too long: it is damaged or not "
               "STL; nothing was put on the drive")
    if report != refusal:
        raise Failed(f"an import past its time: {report!r}")
    print(f"an import past its time, the page still waiting for keys: {report}")
    # Past its memory (32 MiB for a model of 50 MB): the same line, and the page goes on.
    page.driver.execute_script("TrimensaPage.limitImports(60, 32 * 1024 * 1024); "
                               "TrimensaPage.say('')")
    try:
        page.driver.find_element(By.ID, "open-input").send_keys(path)
        report = page.until("the import ended", lambda: page.state()["report"])
    finally:
        page.driver.execute_script("TrimensaPage.limitImports(60)")
    if report != refusal:
        raise Failed(f"an import past its memory: {report!r}")
    page.idle()
    print(f"an import past its memory: {report}")


SITE = {"index.html", "trimensa.css", "trimensa-page.js", "trimensa-drives.js",
        "trimensa-touch.js", "trimensa-share.js", "trimensa-measure.js", "trimensa.js",
        "trimensa.wasm", "trimensa.data",
        "keys.html", "keys.css", "manifest.webmanifest", "icon-192.png", "icon-512.png",
        "trimensa-sw.js", "readers"}


def worker_version(site):
    text = open(os.path.join(site, "trimensa-sw.js"), encoding="utf-8").read()
    return re.search(r'const VERSION = "([0-9a-f]+)";', text).group(1)


def site_only(web, root):
    """The folder served holds the site's files and nothing of the build; its keys page is the
    README's key tables; its service worker's version changes with any file of the site."""
    held = set(os.listdir(web))
    if held != SITE:
        raise Failed(f"the site folder holds {sorted(held - SITE)} beyond the site and lacks "
                     f"{sorted(SITE - held)}")
    # The page reads models with the program's own readers: no JavaScript library of loaders.
    readers = sorted(os.path.relpath(os.path.join(folder, name), web)
                     for folder, _, names in os.walk(os.path.join(web, "readers"))
                     for name in names)
    if readers != ["readers/fflate/LICENSE", "readers/fflate/browser.js",
                   "readers/meshoptimizer/LICENSE.md",
                   "readers/meshoptimizer/meshopt_simplifier.module.js",
                   "readers/trimensa-import.js", "readers/trimensa-import.mjs",
                   "readers/trimensa-import.wasm"]:
        raise Failed(f"the page's readers/ holds {readers}")
    keys = open(os.path.join(web, "keys.html"), encoding="utf-8").read()
    readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
    for row in ("| F5 | help on the function keys or the main menu |",
                "| 7 | Directory of drive A, B, C or D |"):
        if row not in readme:
            raise Failed(f"the README no longer has the row {row!r}")
        key, does = [cell.strip() for cell in row.strip("|").split("|")]
        if f"<tr><td>{key}</td><td>{does}</td></tr>" not in keys:
            raise Failed(f"the keys page lacks the README's row {row!r}")
    copy = os.path.join(root, "site")
    shutil.copytree(web, copy)
    open(os.path.join(copy, "trimensa.data"), "ab").write(b"\0")
    subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "make-site.py"),
                    os.path.join(SOURCE, "frontends", "web", "page"),
                    os.path.join(SOURCE, "README.md"), copy], check=True)
    if worker_version(copy) == worker_version(web):
        raise Failed("the service worker's version stays when a file of the site changes")
    print(f"site: {len(held)} files, the keys page with the README's tables, the version "
          f"{worker_version(web)} of the offline copy changed by a byte of trimensa.data")


def inner(binary, web):
    root = tempfile.mkdtemp(prefix="trimensa-page-")
    try:
        run(binary, web, root)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def run(binary, web, root):
    oracle = os.path.join(root, "oracle")
    os.makedirs(oracle)
    # The files a person will open in the page, and drive C as the scripted run has them.
    uploads = os.path.join(root, "uploads")
    os.mkdir(uploads)
    house = os.path.join(uploads, "house.fig")
    shutil.copy(os.path.join(SOURCE, "data", "HOUSE.FIG"), house)
    box = os.path.join(uploads, "box.obj")
    open(box, "w").write(BOX_OBJ)
    shutil.copy(house, os.path.join(oracle, "HOUSE.FIG"))
    subprocess.run([binary, "import", box, os.path.join(oracle, "BOX.FIG")], check=True,
                   capture_output=True)

    first_script = "".join(k + "{SNAP %s}" % n for n, k in FIRST) + BREAK
    first = run_oracle(binary, oracle, first_script, [n for n, _ in FIRST] + ["final"], 1)
    saved = open(os.path.join(oracle, "WEBTEST.FIG"), "rb").read()
    second_script = "".join(k + "{SNAP %s}" % n for n, k in SECOND) + "8"
    second = run_oracle(binary, oracle, second_script, [n for n, _ in SECOND] + ["final"], 0)

    site_only(web, root)
    server = serve(web)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    downloads = os.path.join(root, "downloads")
    os.mkdir(downloads)
    page = Page(url, downloads, os.path.join(root, "profile"))
    try:
        page.open()
        link = page.driver.find_element(By.ID, "keys-link").get_attribute("href")
        if "<title>TRIMENSA: the keys</title>" not in urllib.request.urlopen(link).read().decode():
            raise Failed(f"the first steps' link {link} is not the keys page")
        sounds = []
        for name, keys in FIRST:
            sounds += walk(page, [(name, keys)], first, TYPING)
            if name in ("menu", "view"):
                page.idle_cpu(name)
                shown_sharply(page, name, first[name][1], root)
            if name == "menu" and page.state()["steps"] != MENU_STEPS:
                raise Failed(f"at the menu the first steps say {page.state()['steps']!r}")
            if name == "turned":
                told = "A figure not saved yet: 3 points, 2 lines, scale 3.5, last turn R 30 degrees"
                if page.state()["picture"] != told or "F2 scale" not in page.state()["steps"]:
                    raise Failed(f"the view is told as {page.state()['picture']!r}, "
                                 f"with the first steps {page.state()['steps']!r}")
                print(f"turned: told as {told!r}")
            if name == "moved":
                page.type("{F12}")
                shot = read_png_bytes(page.downloaded("trimensa-0001.png"), root)
                if (shot.width, shot.height, shot.rgb) != (320, 200, first["moved"][1].rgb):
                    raise Failed("the screenshot differs from the screen")
                print("moved: F12 downloaded trimensa-0001.png, the screen's very pixels")
        expect_sounds(page, sounds, "first session")
        page.type(BREAK)
        page.until("the run's end", lambda: page.state()["ended"] == 1)
        page.shows("final", first["final"][1])
        if not page.driver.find_element(By.ID, "run-again").is_displayed():
            raise Failed("after the break there is no Run again button")
        print("break: the final screen stays, with Run again")

        # Out through the page's downloads: the figure saved, byte for byte.
        chooser = page.driver.find_element(By.ID, "download")
        chooser.click()  # as a person opens the list: it then names the figures on A to C
        page.until("C:WEBTEST.FIG in the download list", lambda: "C:WEBTEST.FIG" in [
            option.text for option in Select(chooser).options])
        Select(chooser).select_by_visible_text("C:WEBTEST.FIG")
        if page.downloaded("WEBTEST.FIG") != saved:
            raise Failed("the downloaded WEBTEST.FIG differs from the scripted run's save")
        print(f"download: WEBTEST.FIG, {len(saved)} bytes as the scripted run saved them")
        # With the rights a desktop save gives it, so that it can be saved over again.
        rights = page.driver.execute_script(
            "return Module.FS.stat('/drives/C/WEBTEST.FIG').mode & 0o7777")
        if rights != 0o644:
            raise Failed(f"the saved WEBTEST.FIG has the rights {rights:o}, not 644")

        # In through the page's file chooser, onto drive C, where Load finds them by name;
        # bad files change nothing.
        report = page.upload(house)
        # What to do comes first, how the file came after it.
        if report != "HOUSE.FIG on drive C: Load HOUSE (house.fig)":
            raise Failed(f"opening house.fig reported {report!r}")
        report = page.upload(box)
        if not report.startswith("BOX.FIG on drive C: Load BOX (box.obj: y up (OBJ), ") or \
                not report.endswith(")"):
            raise Failed(f"opening box.obj reported {report!r}")
        print(f"open: {report}")
        before = page.drive_files("C")
        for path, words in bad_files(uploads):
            report = page.upload(path)
            if words not in report or "\n" in report or "nothing was put" not in report:
                raise Failed(f"opening {os.path.basename(path)} reported {report!r}")
            print(f"refused: {report}")
        if page.drive_files("C") != before:
            raise Failed(f"refused files changed drive C: {before} -> {page.drive_files('C')}")
        # The longest of these messages, at the narrowest width the page is made for.
        fits(page, "1280 wide", False)
        at_size(page, 320, 568)
        fits(page, "320 wide", True)
        at_size(page, 568, 320)
        fits(page, "320 high", True)
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        if page.file_bytes("C", "BOX.FIG") != open(os.path.join(oracle, "BOX.FIG"), "rb").read():
            raise Failed("the page's import of box.obj differs from `trimensa import`")
        imports_as_the_command_line(page, binary, os.path.join(root, "models"))
        every_fixture_as_the_command_line(page, binary, os.path.join(root, "fixtures"))
        import_bounded(page, os.path.join(root, "fixtures"))

        # Run again: the page starts afresh, and the drives have kept their files.
        page.driver.find_element(By.ID, "run-again").click()
        page.until("the page loaded again", lambda: page.driver.execute_script(
            "return typeof TrimensaPage !== 'undefined' && TrimensaPage.state().ready "
            "&& TrimensaPage.state().ended === null"))
        # Muted before the first key: the program's sounds are made, none reaches the audio.
        page.driver.find_element(By.ID, "mute").click()
        walk(page, SECOND[:1], second, SECOND_TYPING)
        # A file dropped while the program waits at the menu: put on drive C at that wait.
        vase = open(os.path.join(SOURCE, "data", "VASE.FIG"), "rb").read()
        report = page.drop("vase.fig", vase)
        if "VASE.FIG on drive C" not in report or \
                dict(page.drive_files("C")).get("VASE.FIG") != len(vase):
            raise Failed(f"dropping vase.fig reported {report!r}; drive C: {page.drive_files('C')}")
        print(f"drop: {report}")
        for step in SECOND[1:]:
            walk(page, [step], second, SECOND_TYPING)
            if step[0] == "points":
                mirrors(page, "points", second["points"][0])
        page.type("8")
        page.until("End program", lambda: page.state()["ended"] == 0)
        page.shows("end", second["final"][1])
        print("end: End program leaves the last screen, with Run again")
        state = page.state()
        if not state["sounds"] or state["played"]:
            raise Failed(f"muted, the program made the sounds {state['sounds']} and the audio "
                         f"played {state['played']}")
        print(f"mute: {len(state['sounds'])} sounds made, none played")

        # A new tab, the old one closed: the drives are as they were left.
        files = {drive: page.drive_files(drive) for drive in "AC"}
        old = page.driver.current_window_handle
        page.driver.switch_to.new_window("tab")
        new = page.driver.current_window_handle
        page.driver.switch_to.window(old)
        page.driver.close()
        page.driver.switch_to.window(new)
        page.open()
        page.until("the drives read from storage", lambda: page.driver.execute_script(
            "return Module.FS.analyzePath('/drives/C').exists"))
        again = {drive: page.drive_files(drive) for drive in "AC"}
        if again != files or ["WEBTEST.FIG", len(saved)] not in files["C"]:
            raise Failed(f"after the tab was closed the drives hold {again}, not {files}")
        print(f"new tab: drive A holds {[n for n, _ in again['A']]}, drive C {[n for n, _ in again['C']]}")
        shared_drives(page, binary, root, saved, first)
        page.type("{ENTER}")
        touch_session(page, binary, root)
        share_links(page, binary, root, url)
        hostile_links(page, url)
        installable_offline(page, server, web)
        walk(page, [("menu", "")], first, {})
    finally:
        page.quit()
        server.shutdown()


# Two tabs share the drives: tab 2 saves FROMTWO, then the older tab 1 saves FROMONE and loads
# FROMTWO; a fresh tab lists both on drive C. The scripted run types the same keys in one run.
# The menu's digit is typed with its Enter, as a person does: "6{ENTER}CUBE{ENTER}".
TWO_TABS = [
    ("two-saved", "6{ENTER}CUBE{ENTER}{ENTER}5{ENTER}FROMTWO{ENTER}"),
    ("one-saved", "{ENTER}6{ENTER}CUBE{ENTER}{ENTER}5{ENTER}FROMONE{ENTER}"),
    ("one-loads-two", "{ENTER}6{ENTER}FROMTWO{ENTER}"),
    ("directory", "{ENTER}7{ENTER}C{ENTER}"),
]
# A save that the browser's storage refuses, as a full quota does: the failed save's message
# (the same as on a write-protected disk), the main menu, the figure kept.
FULL = [
    ("refused", "6{ENTER}VASE{ENTER}{ENTER}5{ENTER}BIGONE{ENTER}"),
    ("menu-after", "{ENTER}"),
    ("kept", "3"),
]
# Every write to the page's storage succeeds as a request and is then aborted by the browser for
# want of room, as Chromium aborts a transaction over its origin's quota.
FILL_QUOTA = """
    window.trimensaQuotaFull = true;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...values) {
        const request = put.apply(this, values);
        if (window.trimensaQuotaFull) {
            const transaction = this.transaction;
            Object.defineProperty(transaction, "error", {
                value: new DOMException("The quota has been exceeded.", "QuotaExceededError")});
            request.addEventListener("success", () => transaction.abort());
        }
        return request;
    };"""
STALE = "/drives/C/.trimensa-42-0123456789abcdef.tmp"


def shared_drives(page, binary, root, saved, menu):
    """Tabs that share the drives keep each other's saves, see them at their next Load, and a
    full storage fails a save without losing anything; a start drops a crashed save's leftover."""
    oracle = os.path.join(root, "tabs")
    os.makedirs(os.path.join(oracle, "drive"))
    # Drive C as the page holds it by now: the save of the first session and the files opened.
    earlier = [name for name, _ in page.drive_files("C")]
    for name in earlier:
        open(os.path.join(oracle, "drive", name), "wb").write(page.file_bytes("C", name))
    if page.file_bytes("C", "WEBTEST.FIG") != saved:
        raise Failed("drive C's WEBTEST.FIG is not the first session's save")
    tabs = run_oracle(binary, oracle, "".join(k + "{SNAP %s}" % n for n, k in TWO_TABS),
                      [n for n, _ in TWO_TABS], 0, arguments=["--drive", "C=drive"])
    full = run_oracle(binary, oracle, "".join(k + "{SNAP %s}" % n for n, k in FULL),
                      [n for n, _ in FULL], 0,
                      arguments=["--drive", "C=drive", "--write-protect", "C"])
    driver = page.driver
    one = driver.current_window_handle  # the older tab, started just before
    driver.switch_to.new_window("tab")
    two = driver.current_window_handle
    page.open()
    driver.switch_to.window(one)
    walk(page, [("menu", "")], menu, {})
    driver.switch_to.window(two)
    walk(page, [("menu", "")], menu, {})
    typing = {name for name, _ in TWO_TABS}
    walk(page, TWO_TABS[:1], tabs, typing)
    driver.switch_to.window(one)
    walk(page, TWO_TABS[1:3], tabs, typing)
    print("two tabs: tab 2 saved FROMTWO, the older tab 1 saved FROMONE and loaded FROMTWO")
    # A save cut short by a reload, as an earlier page left it in storage.
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const request = indexedDB.open("/drives");
        request.onsuccess = () => {
            const transaction = request.result.transaction("FILE_DATA", "readwrite");
            transaction.objectStore("FILE_DATA").put({timestamp: new Date(), mode: 0o100600,
                contents: new Uint8Array([49, 13, 10])}, arguments[0]);
            transaction.oncomplete = () => { request.result.close(); done(); };
        };""", STALE)
    driver.switch_to.new_window("tab")
    fresh = driver.current_window_handle
    for handle in (one, two):
        driver.switch_to.window(handle)
        driver.close()
    driver.switch_to.window(fresh)
    page.open()
    walk(page, [("menu", "")], menu, {})
    walk(page, TWO_TABS[3:], tabs, typing)
    held = [name for name, _ in page.drive_files("C")]
    if held != sorted(earlier + ["FROMONE.FIG", "FROMTWO.FIG"]) or STALE in page.stored():
        raise Failed(f"a fresh tab holds {held} on drive C and storage {page.stored()}")
    print(f"fresh tab: drive C holds {held}; the stale temporary is gone from storage")

    page.type("{ENTER}")
    driver.execute_script(FILL_QUOTA)
    walk(page, FULL[:1], full, {"refused"})
    if "/drives/C/BIGONE.FIG" in page.stored() or "BIGONE.FIG" in dict(page.drive_files("C")):
        raise Failed(f"the refused save left BIGONE.FIG: storage {page.stored()}")
    walk(page, FULL[1:], full, {})
    print("full storage: the save failed with the failed save's message, the figure kept")
    driver.execute_script("window.trimensaQuotaFull = false")
    page.type("{F1}5{ENTER}BIGONE{ENTER}")
    page.until("BIGONE.FIG stored once there is room", lambda: "/drives/C/BIGONE.FIG" in
               page.stored())


# A session tapped on the on-screen keys, names typed with the system keyboard (in {}): CUBE is
# loaded, viewed, scaled, moved, and F1 goes back to the menu. Once held upright, once sideways.
TOUCH = [
    ("load", "6{ENTER}"),
    ("typed", "(CUBE)"),
    ("loaded", "{ENTER}"),
    ("view", "{ENTER}3"),
    ("scale", "{F2}"),
    ("scaled", "(U){ENTER}"),
    ("moved", "{LEFT}"),
    ("menu", "{F1}"),
]
TOUCH_TYPING = {"load", "typed", "loaded", "scale"}
STRIP_KEYS = {"{ENTER}": "Enter", "{LEFT}": "ArrowLeft", "{F1}": "F1", "{F2}": "F2"}


def tap(page, selector):
    """A finger's tap on the middle of an element."""
    x, y = page.driver.execute_script("""
        const r = document.querySelector(arguments[0]).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];""", selector)
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd",
                                                             "touchPoints": []})


def tap_keys(page, keys):
    """Taps the keys on the on-screen strip; the text in parentheses goes in by the system
    keyboard, as a phone's keyboard inserts it, into the field that has it (the ABC key is
    tapped first when it does not)."""
    for part in re.findall(r"\(([^)]*)\)|(\{[^}]*\}|.)", keys):
        text, key = part
        page.idle()
        if text:
            if page.driver.switch_to.active_element.get_attribute("id") != "type-in":
                tap(page, "#type-in")
            for character in text:
                page.driver.execute_cdp_cmd("Input.insertText", {"text": character})
        else:
            tap(page, f"#keys [data-key='{STRIP_KEYS.get(key, key)}']")


def touch_session(page, binary, root):
    oracle = os.path.join(root, "touch")
    script = "".join(tokens_of(keys) + "{SNAP %s-%s}" % (turn, name)
                     for turn in ("upright", "sideways") for name, keys in TOUCH)
    snaps = run_oracle(binary, oracle, script, [f"{turn}-{name}" for turn in
                       ("upright", "sideways") for name, _ in TOUCH], 0)
    # The narrowest phone the page is made for, with the keys under the screen.
    at_size(page, 320, 568, touch=True)
    page.until("the on-screen keys shown on a touch screen", lambda: page.driver.execute_script(
        "return !document.getElementById('keys').hidden"))
    fits(page, "320x568 with the keys", False)
    for turn, (width, height) in (("upright", (390, 844)), ("sideways", (844, 390))):
        at_size(page, width, height, touch=True)
        page.until("the on-screen keys shown on a touch screen", lambda: page.driver.execute_script(
            "return !document.getElementById('keys').hidden"))
        fits(page, f"{width}x{height}", False)
        for name, keys in TOUCH:
            tap_keys(page, keys)
            picture = snaps[f"{turn}-{name}"][1]
            page.shows(f"{turn}-{name}", picture, "picture" if name in TOUCH_TYPING else "canvas")
            # Load's names are keys of the strip: the system keyboard stays closed until ABC.
            if name == "load" and page.driver.switch_to.active_element.get_attribute("id") == \
                    "type-in":
                raise Failed("the system keyboard's field took the focus at Load's question")
        print(f"touch {width}x{height}: the tapped session shows the scripted run's screens")
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    at_size(page, 1280, 881)
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def tokens_of(keys):
    """The key script of keys as tap_keys takes them."""
    return re.sub(r"\(([^)]*)\)", r"\1", keys)


def link_parts(link):
    """A link's fragment: fig (the figure file's bytes), name and keys."""
    fragment = urllib.parse.urlsplit(link).fragment
    parts = {}
    while fragment:
        if fragment.startswith("keys="):
            parts["keys"] = urllib.parse.unquote(fragment[5:])
            break
        part, _, fragment = fragment.partition("&")
        key, _, value = part.partition("=")
        parts[key] = value
    if "fig" in parts:
        parts["fig"] = zlib.decompress(base64.urlsafe_b64decode(parts["fig"] + "=" * (
            -len(parts["fig"]) % 4)))
    return parts


def link_of(url, data, name, keys=""):
    """A link such as Share makes, with keys such as a lesson adds."""
    fig = base64.urlsafe_b64encode(zlib.compress(data)).rstrip(b"=").decode()
    return f"{url}#fig={fig}&name={name}" + (f"&keys={urllib.parse.quote(keys)}" if keys else "")


def panel_question(page, words):
    """The panel's question once it contains the words: its text, its field and its buttons."""
    driver = page.driver
    page.until(f"the question about {words!r}", lambda: driver.execute_script(
        "return !document.getElementById('panel').hidden && "
        "document.getElementById('panel-text').textContent.includes(arguments[0])", words))
    field = driver.execute_script("const f = document.getElementById('panel-link');"
                                  "return f.hidden ? null : f.value")
    buttons = {b.text: b for b in driver.find_elements(By.CSS_SELECTOR, "#panel-buttons button")}
    return field, buttons


def answer_keys(page, keys, answer):
    """The link's keys are shown and asked about, and none has played; answered."""
    shown, buttons = panel_question(page, "The link would type these keys")
    if shown != keys:
        raise Failed(f"the question shows the keys {shown!r}, not {keys!r}")
    if page.state()["playback"]:
        raise Failed("the link's keys play before the question is answered")
    buttons[answer].click()


def played(page, name, picture, words="have been played"):
    """A link's keys have been played to their end, which shows the scripted run's screen; the
    bar's line says what the link carried."""
    page.until(f"the link's keys played in '{name}'", lambda: words in page.state()["report"])
    page.shows(name, picture)


def share_links(page, binary, root, url):
    """Share makes a link of the figure in memory; opened in another tab, the link puts it on
    drive C, loads and shows it, and asks before it would take the place of a different figure
    of its name; a link's keys play once the program is at the menu, a key stops them."""
    driver = page.driver
    page.driver.find_element(By.ID, "share").click()
    link = page.until("Share's link", lambda: driver.execute_script(
        "return !document.getElementById('panel').hidden && "
        "document.getElementById('panel-link').value"))
    sent = link_parts(link)
    cube = open(os.path.join(SOURCE, "data", "CUBE.FIG"), "rb").read()
    print(f"share: a link of {len(link)} characters for {sent['name']}, "
          f"{len(sent['fig'])} bytes of figure file")
    # Those bytes are the figure in memory: saved, it is the same file.
    page.type("5{ENTER}SHARED{ENTER}")
    page.until("SHARED.FIG saved", lambda: dict(page.drive_files("C")).get("SHARED.FIG"))
    if page.file_bytes("C", "SHARED.FIG") != sent["fig"] or sent["name"] != "CUBE" or \
            sent["fig"] == cube:
        raise Failed(f"the link carries {sent['name']}, not the figure in memory")
    page.type("{ENTER}")

    oracle = os.path.join(root, "links")
    snaps = run_oracle(binary, oracle, "6{ENTER}CUBE{ENTER}{ENTER}3{SNAP shared}{F1}2{SNAP edit}"
                       "1{SNAP listing}{ENTER}4{F1}6{ENTER}CUBE1{ENTER}{ENTER}3{F3}R{ENTER}30"
                       "{ENTER}{SNAP lesson}{F1}6{ENTER}VASE{ENTER}{ENTER}3{F2}D{ENTER}{SNAP keys}",
                       ["shared", "edit", "listing", "lesson", "keys"], 0,
                       files={"CUBE.FIG": sent["fig"], "CUBE1.FIG": cube})
    # Three tabs start at once: the link made, a lesson's link of another figure called CUBE,
    # and a link of keys alone.
    lesson = link_of(url, cube, "CUBE", "{F3}R{ENTER}30{ENTER}")
    keys_only = url + "#keys=" + urllib.parse.quote("6{ENTER}VASE{ENTER}{ENTER}3{F2}D{ENTER}")
    tabs = {}
    for name, address in (("shared", link), ("lesson", lesson), ("keys", keys_only)):
        driver.switch_to.new_window("tab")
        tabs[name] = driver.current_window_handle
        page.open(address)

    driver.switch_to.window(tabs["shared"])
    played(page, "shared", snaps["shared"][1], "The link's figure C:CUBE.FIG is loaded and shown")
    if page.file_bytes("C", "CUBE.FIG") != sent["fig"]:
        raise Failed("the link's figure is not C:CUBE.FIG")
    walk(page, [("edit", "{F1}2"), ("listing", "1")], snaps, {})
    mirrors(page, "listing", snaps["listing"][0])
    print("shared: the link's figure is C:CUBE.FIG, loaded, shown and listed")

    driver.switch_to.window(tabs["lesson"])
    page.until("the question about C:CUBE.FIG", lambda: driver.execute_script(
        "return !document.getElementById('panel').hidden && "
        "document.getElementById('panel-text').textContent.includes('CUBE.FIG')"))
    buttons = {b.text: b for b in driver.find_elements(By.CSS_SELECTOR, "#panel-buttons button")}
    buttons["Keep both"].click()
    answer_keys(page, "{F3}R{ENTER}30{ENTER}", "Play")
    playing = page.until("the keys shown playing", lambda: (lambda s: s if s["playback"] and
        s["steps"].startswith("Playing the link's keys") else None)(page.state()))
    played(page, "lesson", snaps["lesson"][1],
           "The link's figure C:CUBE1.FIG is shown and the link's keys have been played")
    if page.file_bytes("C", "CUBE.FIG") != sent["fig"] or page.file_bytes("C", "CUBE1.FIG") != cube:
        raise Failed("the lesson's figure took the place of C:CUBE.FIG")
    print(f"lesson: asked, kept both (C:CUBE1.FIG), shown {playing['steps']!r}, turned")

    driver.switch_to.window(tabs["keys"])
    answer_keys(page, "6{ENTER}VASE{ENTER}{ENTER}3{F2}D{ENTER}", "Play")
    played(page, "keys", snaps["keys"][1])
    # Any key of the person's own stops the keys being played.
    driver.execute_script("TrimensaPage.request('play', '{F1}' + '7{ENTER}C{ENTER}{ENTER}'.repeat(8))")
    page.until("the keys playing", lambda: (page.state()["playback"] or {}).get("done", 0) >= 2)
    ActionChains(driver).send_keys("x").perform()
    stopped = page.until("the keys stopped", lambda: (lambda s: s if s["playback"] is None and
        "were stopped" in s["report"] else None)(page.state()))
    print(f"keys: a link of keys alone played to its end; another stopped by a key: "
          f"{stopped['report']!r}")


def fresh(page, address):
    """The page opened anew at the address (not a jump within the page it shows)."""
    page.driver.get("about:blank")
    page.open(address)


def hostile_links(page, url):
    """Links that someone else made: keys that would save over the visitor's figure play with
    the drives write-protected unless the visitor lets them save, and not at all when refused or
    after a figure left out; a figure that inflates past 4 MiB is given up at once."""
    page.open(url)
    page.idle()
    page.type("6{ENTER}CUBE{ENTER}{ENTER}5{ENTER}MINE{ENTER}")
    page.until("MINE.FIG saved", lambda: dict(page.drive_files("C")).get("MINE.FIG"))
    page.type("{ENTER}")
    mine = page.file_bytes("C", "MINE.FIG")
    vase = open(os.path.join(SOURCE, "data", "VASE.FIG"), "rb").read()
    saving = "6{ENTER}VASE{ENTER}{ENTER}5{ENTER}MINE{ENTER}{ENTER}"

    fresh(page, url + "#keys=" + urllib.parse.quote(saving))
    answer_keys(page, saving, "Play")
    page.until("the saving keys played", lambda: "have been played" in page.state()["report"])
    if page.file_bytes("C", "MINE.FIG") != mine:
        raise Failed("a link's keys saved over MINE.FIG on a write-protected drive")
    print("keys that would save: shown, asked, played with the drives write-protected")

    fresh(page, url + "#keys=" + urllib.parse.quote(saving))
    answer_keys(page, saving, "Don't")
    page.until("the keys refused", lambda: "were not played" in page.state()["report"])
    page.idle()
    if page.state()["playback"] or page.file_bytes("C", "MINE.FIG") != mine:
        raise Failed("a link's keys played though the visitor said Don't")

    fresh(page, link_of(url, vase, "MINE", saving))
    _, buttons = panel_question(page, "MINE.FIG")
    buttons["Leave it"].click()
    page.until("the figure left out", lambda: "is as it was" in page.state()["report"])
    page.idle()
    if page.state()["playback"] or not panel_hidden(page) or \
            page.file_bytes("C", "MINE.FIG") != mine:
        raise Failed("a link's keys played, or were asked about, after Leave it")

    fresh(page, url + "#keys=" + urllib.parse.quote(saving))
    answer_keys(page, saving, "Play and let them save")
    page.until("the saving keys played", lambda: "have been played" in page.state()["report"])
    if page.file_bytes("C", "MINE.FIG") == mine:
        raise Failed("the keys the visitor let save did not save MINE.FIG")
    print("keys: not played after Don't or Leave it; saved when the visitor let them")

    # 512 MiB of zeros in a link of some 700 kB.
    squeeze = zlib.compressobj(9)
    zeros = bytes(1 << 20)
    bomb = b"".join(squeeze.compress(zeros) for _ in range(512)) + squeeze.flush()
    fig = base64.urlsafe_b64encode(bomb).rstrip(b"=").decode()
    fresh(page, f"{url}#fig={fig}&name=BOMB&keys=" + urllib.parse.quote(saving))
    page.until("the inflating figure given up", lambda: "larger than 4 MiB" in
               page.state()["report"])
    if "BOMB.FIG" in dict(page.drive_files("C")) or page.state()["playback"]:
        raise Failed("the deflate bomb reached drive C or its keys played")
    print(f"deflate bomb: a link of {len(fig)} characters given up past 4 MiB")


def panel_hidden(page):
    return page.driver.execute_script("return document.getElementById('panel').hidden")


def installable_offline(page, server, web):
    """The page is an installable app (its manifest: a name, the icons, standalone), its service
    worker keeps the program's files under this build's version when it installs and a model
    reader's when it is first fetched, and with the network cut it starts again from that copy."""
    driver = page.driver
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    parsed = json.loads(manifest.get("data") or "{}")
    icons = {icon["sizes"] for icon in parsed.get("icons", [])}
    if manifest.get("errors") or parsed.get("display") != "standalone" or \
            parsed.get("name") != "TRIMENSA" or icons != {"192x192", "512x512"}:
        raise Failed(f"the web app manifest is {manifest}")
    version = worker_version(web)
    kept = page.until("the site kept for offline use", lambda: driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.ready.then(async () => {
            const names = await caches.keys();
            const cache = await caches.open(names.find((n) => n.endsWith("-" + arguments[0])));
            done(navigator.serviceWorker.controller ? (await cache.keys()).map((r) => r.url) : []);
        }).catch(() => done(0));""", version))
    kept = {url.rsplit("/", 1)[1] for url in kept}
    # The page's model readers (readers/) are kept once they are first used, not before.
    readers = {name for _, _, names in os.walk(os.path.join(web, "readers")) for name in names}
    program = (SITE - {"trimensa-sw.js", "readers"}) | {""}  # and "./", the site
    if not program <= kept or not kept - program <= readers:
        raise Failed(f"the offline copy holds {sorted(kept)}, not the site's files")
    # A reader's file is kept from its first fetch on.
    reader = next((os.path.relpath(os.path.join(folder, names[0]), web) for folder, _, names in
                   os.walk(os.path.join(web, "readers")) if names), None)
    if reader and not driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            fetch(arguments[0]).then(async () => {
                const names = await caches.keys();
                const cache = await caches.open(names.find((n) => n.endsWith("-" + arguments[1])));
                done(Boolean(await cache.match(arguments[0])));
            }).catch(() => done(false));""", reader, version):
        raise Failed(f"{reader}, once fetched, is not kept for offline use")
    server.shutdown()
    server.server_close()
    driver.refresh()
    page.until("the page started without the network", lambda: driver.execute_script(
        "return typeof TrimensaPage !== 'undefined' && TrimensaPage.state().ready"))
    print(f"offline: the manifest has the name, both icons and standalone; {len(kept)} files kept "
          f"under version {version}; with the server gone the page starts again")


def read_png_bytes(data, root):
    path = os.path.join(root, "shot.png")
    open(path, "wb").write(data)
    return read_png(path)


def main():
    exit_on_stop()
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    missing = [p for p in (CHROMIUM, DRIVER) if not os.path.exists(p)]
    if webdriver is None or missing:
        print("missing chromium, chromium-driver or python3-selenium: run tools/install-deps.sh",
              file=sys.stderr)
        return 1
    binary, build = map(os.path.abspath, sys.argv[1:])
    web = os.path.join(build, "site")
    if not os.path.exists(os.path.join(web, "trimensa.wasm")):
        print(f"no page in {web}: make web builds it (make test does)", file=sys.stderr)
        return 77
    try:
        inner(binary, web)
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
