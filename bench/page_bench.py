#!/usr/bin/python3
"""The redraw benchmark inside the page: serves the pages built by make web on 127.0.0.1, opens
the benchmark's own page (page-bench/) in headless Chromium, and prints its median next to the native
one of the same `make bench` run, with their ratio.

Usage: page_bench.py PATH/TO/build-web NATIVE_BENCH_OUTPUT"""

import functools
import http.server
import os
import re
import sys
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


def page_median(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    driver = browser.start(browser.options())
    try:
        driver.get(f"http://127.0.0.1:{server.server_address[1]}/page-bench/")
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            text = driver.execute_script("return document.getElementById('output').textContent")
            match = re.search(r"web redraw median: ([\d.]+) ns.*", text)
            if match:
                print(match.group(0))
                return float(match.group(1))
            time.sleep(0.2)
        raise SystemExit("page_bench: the page printed no median within 120 s")
    finally:
        driver.quit()
        server.shutdown()


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    native = native_median(sys.argv[2])
    web = page_median(sys.argv[1])
    print(f"native redraw median: {native:.0f} ns")
    print(f"ratio web/native redraw: {web / native:.2f}")


if __name__ == "__main__":
    main()
