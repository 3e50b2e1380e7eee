#!/usr/bin/python3
"""The bar's Measure on the page: CUBE loaded in the page and measured through the bar's field
and its All button shows, line for line and byte for byte, what `trimensa measure CUBE.FIG ...`
prints for the same numbers (and, for a number that names no point, the same line of refusal);
with the panel open on a phone, every control is in reach and at least 36 x 44 CSS px.

Usage: page_measure_test.py PATH/TO/trimensa PATH/TO/build-web
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test  # noqa: E402
from page_test import SOURCE, Failed, Page, at_size, serve, tap  # noqa: E402
import phone_test  # noqa: E402

# What is typed in the field (None: the All button), and the command line's words for it.
MEASURES = [
    ("1 2", ["1", "2"]),
    ("1 2 3", ["1", "2", "3"]),
    ("1, 7", ["1", "7"]),
    ("line 5", ["--line", "5"]),
    ("--line 12", ["--line", "12"]),
    (None, ["--all"]),
    ("all", ["--all"]),
    ("1 99", ["1", "99"]),
    ("2 2 5", ["2", "2", "5"]),
    ("line 13", ["--line", "13"]),
    ("all", ["--all"]),
]


def command_line(binary, words):
    """What the command line shows: its standard output, or its one line of refusal."""
    run = subprocess.run([binary, "measure", os.path.join(SOURCE, "data", "CUBE.FIG"), *words],
                         capture_output=True, text=True)
    if run.returncode == 0:
        return run.stdout
    return run.stderr.splitlines()[0].removeprefix("trimensa: ")


def shown(page):
    return page.driver.execute_script(
        "return document.getElementById('measure-lines').textContent")


def measure(page, typed):
    """Types in the field and presses Measure (or presses All); the lines then shown."""
    driver = page.driver
    driver.execute_script("document.getElementById('measure-lines').textContent = ''")
    if typed is None:
        driver.find_element(page_test.By.ID, "measure-all").click()
    else:
        field = driver.find_element(page_test.By.ID, "measure-what")
        field.clear()
        field.send_keys(typed + page_test.Keys.ENTER)
    return page.until(f"the lines measured for {typed!r}", lambda: shown(page))


def run(binary, web, root):
    server = serve(web)
    page = Page(f"http://127.0.0.1:{server.server_address[1]}/", os.path.join(root, "downloads"),
                os.path.join(root, "profile"))
    try:
        page.open()
        page.idle()
        page.driver.find_element(page_test.By.ID, "measure").click()
        empty = measure(page, "1 2")
        if "no figure" not in empty:
            raise Failed(f"with no figure in memory Measure shows {empty!r}")
        page.driver.find_element(page_test.By.ID, "measure-close").click()
        page.type("6{ENTER}CUBE{ENTER}{ENTER}")
        page.until("CUBE loaded", lambda: page.state()["place"] == "menu")
        page.driver.find_element(page_test.By.ID, "measure").click()
        for typed, words in MEASURES:
            lines = measure(page, typed)
            expected = command_line(binary, words)
            if lines != expected:
                raise Failed(f"Measure {typed!r} shows {lines!r}; trimensa measure "
                             f"{' '.join(words)} gives {expected!r}")
            print(f"{typed or 'All'}: {lines.splitlines()[0]!r}"
                  + (f" and {len(lines.splitlines()) - 1} lines more" if "\n" in lines.strip()
                     else ""))
        if os.environ.get("MEASURE_SHOT"):  # to look at, when asked
            page.driver.save_screenshot(os.environ["MEASURE_SHOT"])
        at_size(page, 320, 568, True)
        phone_test.more_menu_fits(page, "320x568 Measure")
        count = phone_test.controls_fit(page, "320x568 with Measure open")
        if os.environ.get("MEASURE_SHOT"):
            page.driver.save_screenshot(os.environ["MEASURE_SHOT"].replace(".png", "-phone.png"))
        tap(page, "#measure-close")
        page.until("the Measure panel closed", lambda: page.driver.execute_script(
            "return document.getElementById('measure-panel').hidden"))
        print(f"phone: {count} controls in reach with Measure open")
    finally:
        page.quit()
        server.shutdown()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    if page_test.webdriver is None:
        print("missing python3-selenium: run tools/install-deps.sh", file=sys.stderr)
        return 1
    binary, build = map(os.path.abspath, sys.argv[1:])
    web = os.path.join(build, "site")
    if not os.path.exists(os.path.join(web, "trimensa.wasm")):
        print(f"no page in {web}: make web builds it (make test does)", file=sys.stderr)
        return 77
    with tempfile.TemporaryDirectory(prefix="trimensa-measure-") as root:
        try:
            run(binary, web, root)
        except Failed as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
