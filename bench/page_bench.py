#!/usr/bin/python3
"""The redraw benchmark inside the page: serves the benchmark's own page (page-bench/) of each
build of the page given on 127.0.0.1, opens it in headless Chromium a few times by turns, and
prints each build's median next to the native one of the same `make bench` run, with their ratio,
and against the span floor timed in the same page (the raster alone; both the page's wall medians).
The builds differ in their optimisation (e.g. -O2, -O3, -O3 -msimd128); the first is the page's.
Then the program's page (SITE) is opened a few times and the time from the page's request to the
main menu printed (bench/window.py measures the window's). First, the site's sizes: what a first
visit transfers, compressed, and the whole site. Last, a model of 100 000 triangles (a binary
STL torus, as bench/ImportBench.cpp's) is imported in the page (opened with its Open button,
until its figure is on drive C) and by `trimensa import` (the program TRIMENSA_PROGRAM names),
a few times each, and the medians' ratio printed.

Usage: page_bench.py NATIVE_BENCH_OUTPUT SITE NAME=PATH/TO/build-web..."""

import functools
import gzip
import http.server
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "frontends", "web"))
import browser  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def native_median(path):
    """BM_Redraw/rotation:0's median in nanoseconds, from Google Benchmark's console table."""
    for line in open(path):
        line = re.sub(r"\x1b\[[0-9;]*m", "", line)  # the table's colours
        match = re.match(r"BM_Redraw/rotation:0_median\s+([\d.]+) (ns|us|ms)", line)
        if match:
            return float(match.group(1)) * {"ns": 1, "us": 1e3, "ms": 1e6}[match.group(2)]
    raise SystemExit(f"page_bench: no median of BM_Redraw/rotation:0 in {path}")


ROUNDS = 5  # each build's page opened this many times, by turns with the others


class Served:
    """A folder served on 127.0.0.1 and a headless Chromium to open it in."""

    def __init__(self, folder):
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.driver = browser.start(browser.options())

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.driver.quit()
        self.server.shutdown()


def menu_ms(site):
    """Milliseconds from the page's request to the main menu (on the page's own clock)."""
    with Served(site) as served:
        driver = served.driver
        driver.get(served.url)
        driver.execute_script("""
            window.benchMenuAt = null;
            TrimensaPage.onPlace((place) => {
                if (place === "menu" && window.benchMenuAt === null)
                    window.benchMenuAt = performance.now();
            });""")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            at = driver.execute_script("return window.benchMenuAt")
            if at is not None:
                return at
            time.sleep(0.05)
        raise SystemExit("page_bench: the page showed no menu within 60 s")


def page_medians(folder):
    """The page's medians of the redraw and of its span floor, in nanoseconds."""
    with Served(folder) as served:
        driver = served.driver
        driver.get(served.url + "page-bench/")
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            text = driver.execute_script("return document.getElementById('output').textContent")
            redraw = re.search(r"web redraw median: ([\d.]+) ns", text)
            floor = re.search(r"web span floor median: ([\d.]+) ns", text)
            if redraw and floor:
                return float(redraw.group(1)), float(floor.group(1))
            time.sleep(0.2)
        raise SystemExit("page_bench: the page printed no medians within 120 s")


def site_sizes(site):
    """What a first visit transfers, compressed (gzip -9, as a server sends it): the files the
    service worker keeps when it installs, which the page's own load also takes, and the worker;
    and the whole site's bytes as they are."""
    worker = open(os.path.join(site, "trimensa-sw.js"), encoding="utf-8").read()
    listed = re.search(r"const FILES = \[(.*?)\];", worker).group(1)
    installed = {name for name in re.findall(r'"([^"]*)"', listed) if name != "./"}
    installed |= {"index.html", "trimensa-sw.js"}  # "./" is index.html
    first = sum(len(gzip.compress(open(os.path.join(site, name), "rb").read(), 9))
                for name in installed)
    whole = sum(os.path.getsize(os.path.join(folder, name))
                for folder, _, names in os.walk(site) for name in names)
    return first, whole


def torus_stl(rings, tubes):
    """A binary STL torus of rings * tubes * 2 triangles."""
    def at(i, j):
        u, v = 2 * math.pi * i / rings, 2 * math.pi * j / tubes
        r = 2 + 0.7 * math.cos(v)
        return (r * math.cos(u), r * math.sin(u), 0.7 * math.sin(v))
    parts = [b" " * 80, struct.pack("<I", rings * tubes * 2)]
    for i in range(rings):
        for j in range(tubes):
            a, b, c, d = at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)
            for t in ((a, b, c), (a, c, d)):
                parts.append(struct.pack("<12fH", 0, 0, 0, *t[0], *t[1], *t[2], 0))
    return b"".join(parts)


def import_times(site, program, model):
    """Seconds of the page's imports of the model and of `trimensa import`'s, ROUNDS each."""
    from selenium.webdriver.common.by import By
    native = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        subprocess.run([program, "import", model, model + ".FIG", "--force"], check=True,
                       capture_output=True)
        native.append(time.perf_counter() - start)
    page = []
    with Served(site) as served:
        driver = served.driver
        driver.get(served.url)
        deadline = time.monotonic() + 60
        while not driver.execute_script(
                "return typeof TrimensaPage !== 'undefined' && TrimensaPage.state().ready"):
            if time.monotonic() > deadline:
                raise SystemExit("page_bench: the page did not start within 60 s")
            time.sleep(0.05)
        for turn in range(ROUNDS):
            driver.execute_script("TrimensaPage.say('')")
            start = time.perf_counter()
            driver.find_element(By.ID, "open-input").send_keys(model)
            deadline = time.monotonic() + 120
            while True:
                report = driver.execute_script("return TrimensaPage.state().report")
                if report and not report.startswith("Importing "):
                    break
                if time.monotonic() > deadline:
                    raise SystemExit("page_bench: the page's import gave no line in 120 s")
                time.sleep(0.005)
            page.append(time.perf_counter() - start)
            if "on drive C" not in report:
                raise SystemExit(f"page_bench: the page refused the model: {report}")
    return sorted(page)[ROUNDS // 2], sorted(native)[ROUNDS // 2]


def main():
    if len(sys.argv) < 4 or any("=" not in build for build in sys.argv[3:]):
        raise SystemExit(__doc__)
    first, whole = site_sizes(sys.argv[2])
    print(f"first visit: {first} bytes (compressed; goal 450 000 or fewer)")
    print(f"site: {whole} bytes (goal 1 500 000 or fewer)")
    native = native_median(sys.argv[1])
    builds = [build.split("=", 1) for build in sys.argv[3:]]
    times = {name: [] for name, _ in builds}
    floors = {name: [] for name, _ in builds}
    # Each round starts with another build: the first page of a round came out slower.
    for turn in range(ROUNDS):
        for name, folder in builds[turn % len(builds):] + builds[:turn % len(builds)]:
            redraw, floor = page_medians(folder)
            times[name].append(redraw)
            floors[name].append(floor)
    print(f"native redraw median: {native:.0f} ns")
    for name, _ in builds:
        web = sorted(times[name])[ROUNDS // 2]
        floor = sorted(floors[name])[ROUNDS // 2]
        spread = " ".join(f"{t / native:.2f}" for t in sorted(times[name]))
        # The ratio of each round's pair: the redraw and its floor were timed in the same page.
        pairs = " ".join(f"{r:.2f}" for r in sorted(t / f for t, f in
                                                    zip(times[name], floors[name])))
        print(f"web redraw median ({name}): {web:.0f} ns; ratio web/native redraw ({name}): "
              f"{web / native:.2f} (rounds {spread})")
        print(f"web span floor median ({name}): {floor:.0f} ns; ratio pageRedraw/pageSpanFloor "
              f"({name}): {web / floor:.2f} (rounds {pairs})")
    page = builds[0][0]
    print(f"ratio web/native redraw: {sorted(times[page])[ROUNDS // 2] / native:.2f}")
    print(f"ratio pageRedraw/pageSpanFloor: "
          f"{sorted(times[page])[ROUNDS // 2] / sorted(floors[page])[ROUNDS // 2]:.2f} (goal: 2.0 "
          "or less)")
    starts = sorted(menu_ms(sys.argv[2]) for _ in range(ROUNDS))
    print(f"page to the menu: {starts[ROUNDS // 2]:.0f} ms (rounds "
          + " ".join(f"{t:.0f}" for t in starts) + ")")
    program = os.environ.get("TRIMENSA_PROGRAM")
    if program:
        with tempfile.TemporaryDirectory(prefix="trimensa-page-bench-") as folder:
            model = os.path.join(folder, "torus.stl")
            open(model, "wb").write(torus_stl(250, 200))
            page, native = import_times(sys.argv[2], program, model)
        print(f"page import of 100 000 triangles: {page * 1000:.0f} ms, native "
              f"{native * 1000:.0f} ms; ratio pageImport/nativeImport: {page / native:.2f}")


if __name__ == "__main__":
    main()
