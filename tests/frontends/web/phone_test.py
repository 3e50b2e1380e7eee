#!/usr/bin/python3
"""The page on a phone: headless Chromium with touch emulated at 390x844, 844x390 and 320x568,
the page served on 127.0.0.1, only the on-screen keys tapped.

At each size: a session tapped with no tap on the system keyboard's key (load CUBE, F3 R 30,
F2 U, a cursor move, F1) shows at each step the scripted run's screen, pixel for pixel, and the
strip offers the keys of the question the program waits at; the lens shows the cursor's row and
its neighbours as the screen has them, at least 16 CSS px a row; every control and key lies
inside the viewport and is at least 36 x 44 CSS px, the More menu's too, and nothing lies beyond
a sideways swipe; Break with a figure in memory asks first and Cancel leaves the program where
it was; however the run ends, the figure that was in memory can be kept on drive C or
downloaded and Run again is there; axe-core finds nothing serious or critical.

Usage: phone_test.py PATH/TO/trimensa PATH/TO/build-web PATH/TO/axe.min.js
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test  # noqa: E402
from page_test import Failed, Page, at_size, run_oracle, serve, tap  # noqa: E402

SIZES = [(390, 844), (844, 390), (320, 568)]

# The tapped session: (the place the strip must show, the keys tapped there, the scripted run's
# snapshot then shown, whether a line is being typed there: compared without the cursor).
SESSION = [
    ("menu", ["6"], "load", True),
    ("load", ["CUBE", "Enter"], "loaded", True),
    ("continue", ["Enter"], "menu-again", False),
    ("menu", ["3"], "view", False),
    ("view", ["F3"], "turn", True),
    ("turn", ["R", "Enter"], "angle", True),
    ("angle", ["3", "0", "Enter"], "turned", False),
    ("view", ["F2"], "scale", True),
    ("scale", ["U", "Enter"], "scaled", False),
    ("view", ["ArrowLeft"], "moved", False),
    ("view", ["F1"], "menu-end", False),
]
SCRIPT_KEYS = {"Enter": "{ENTER}", "F1": "{F1}", "F2": "{F2}", "F3": "{F3}",
               "ArrowLeft": "{LEFT}"}
# The strip's keys that each of these places must offer.
OFFERED = {
    "menu": {"1", "2", "3", "4", "5", "6", "7", "8"},
    "load": {"CUBE", "HOUSE", "PYRAMID", "VASE", "Enter", "Backspace"},
    "continue": {"Enter"},
    "view": {"F1", "F2", "F3", "F4", "F5", "F6", "ArrowLeft", "ArrowUp", "ArrowDown",
             "ArrowRight"},
    "turn": {"L", "R", "U", "D", "C", "CC", "Enter"},
    "angle": {"0", "1", "9", "-", ".", "Enter", "Backspace"},
    "scale": {"U", "D", "Enter"},
    "help-page": {" "},
    "unit": {"D", "R", "Enter"},
}

# The first steps' words at each place, by their start: each says what to do there.
HINTS = {
    "menu": "Press 6 to load a figure (CUBE, Enter, Enter again), then 3 to see it",
    "load": "A figure's name (CUBE, HOUSE, PYRAMID, VASE or one you saved), then Enter.",
    "continue": "Enter goes on to the main menu.",
    "view": "F2 scale, F3 turn,",
    "turn": "The direction: L, R, U, D, C or CC, then Enter",
    "angle": "The angle of the turn, then Enter",
    "scale": "U (up) or D (down), then Enter.",
    "help": "1 the function keys, 2 the main menu, 3 back to the view; then Enter.",
    "help-page": "Any key shows the next page of the help.",
    "help-end": "Any key goes back to the help's choices.",
    "unit": "D for degrees or R for radians, then Enter.",
    "end": "The program has ended: keep the figure that was in memory, or Run again.",
}


def hint_follows(page, place):
    """The first steps say what to do at the place the program is at."""
    steps = page.until(f"the first steps at '{place}'", lambda: (lambda s: s if s["place"] == place
                       and s["steps"].startswith(HINTS[place]) else None)(page.state()))["steps"]
    return steps


CONTROLS = """
    const shown = (e) => e.checkVisibility() && e.getClientRects().length > 0;
    const boxes = Array.from(document.querySelectorAll(
        "button, select, a[href], label, input:not([type=checkbox]):not([type=file]), " +
        "[tabindex='0']")).filter(shown).map((e) => {
            const r = e.getBoundingClientRect();
            return [e.id || e.dataset.key || e.textContent.trim().slice(0, 20),
                    r.left, r.top, r.right, r.bottom];
        });
    const root = document.documentElement;
    return {boxes, width: innerWidth, height: innerHeight,
            wide: Math.max(root.scrollWidth, document.body.scrollWidth),
            buttons: [document.getElementById("buttons").scrollWidth,
                      document.getElementById("buttons").clientWidth]};"""


def controls_fit(page, name):
    """Every control inside the viewport and at least 36 x 44 CSS px; nothing off to the side."""
    g = page.driver.execute_script(CONTROLS)
    bad = [b for b in g["boxes"] if b[1] < -0.5 or b[2] < -0.5 or b[3] > g["width"] + 0.5 or
           b[4] > g["height"] + 0.5 or b[3] - b[1] < 36 - 0.01 or b[4] - b[2] < 44 - 0.01]
    if bad or g["wide"] > g["width"] or g["buttons"][0] > g["buttons"][1] + 1:
        raise Failed(f"at '{name}' in {g['width']}x{g['height']}: controls outside the viewport "
                     f"or smaller than 36x44: {bad}; the page {g['wide']} wide, the bar's row "
                     f"{g['buttons']}")
    return len(g["boxes"])


def more_menu_fits(page, name):
    """The bar's controls that do not fit are in the More menu, which a tap opens, all in reach."""
    if not page.driver.execute_script("return !document.getElementById('more').hidden"):
        return 0
    tap(page, "#more")
    page.until("the More menu open", lambda: page.driver.execute_script(
        "return !document.getElementById('more-menu').hidden"))
    held = page.driver.execute_script(
        "return Array.from(document.getElementById('more-menu').children).map((e) => e.id)")
    count = controls_fit(page, name + " with the More menu open")
    tap(page, "#more")
    page.until("the More menu closed", lambda: page.driver.execute_script(
        "return document.getElementById('more-menu').hidden"))
    if not held:
        raise Failed(f"at '{name}' the More button is shown with an empty menu")
    return len(held), count


def strip_offers(page, place):
    page.until(f"the strip at '{place}'", lambda: page.driver.execute_script(
        "return document.getElementById('keys').dataset.place") == place)
    offered = set(page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#keys [data-key]'))"
        ".map((e) => e.dataset.key)"))
    missing = OFFERED.get(place, set()) - offered
    if missing:
        raise Failed(f"at '{place}' the strip lacks {sorted(missing)}: it offers {sorted(offered)}")


def lens_reads(page, name, snap):
    """The lens holds the cursor's row and its neighbours as the screen's text has them, each
    row at least 16 CSS px tall and its letters at least 14 px."""
    row = snap["cursor"][0]
    text = snap["text"]
    expected = [(text[r - 1].rstrip() if 1 <= r <= len(text) else "") for r in
                (row - 1, row, row + 1)]
    got = page.until(f"the lens at '{name}'", lambda: (lambda g: g if g["rows"] == expected else
        None)(page.driver.execute_script("""
            const rows = Array.from(document.querySelectorAll('#lens span'));
            return {rows: rows.map((e) => e.textContent),
                    heights: rows.map((e) => e.getBoundingClientRect().height),
                    font: parseFloat(getComputedStyle(rows[1]).fontSize),
                    box: (() => { const r = document.getElementById('lens')
                                  .getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()};""")))
    if min(got["heights"]) < 16 or got["font"] < 14:
        raise Failed(f"at '{name}' the lens's rows are {got['heights']} px tall, its letters "
                     f"{got['font']} px")
    canvas = page.driver.execute_script(
        "const r = document.getElementById('screen').getBoundingClientRect();"
        "return [r.left, r.top, r.right, r.bottom]")
    lens = got["box"]
    if not (lens[2] <= canvas[0] + 0.5 or lens[0] >= canvas[2] - 0.5 or lens[1] >= canvas[3] - 0.5
            or lens[3] <= canvas[1] + 0.5):
        raise Failed(f"at '{name}' the lens {lens} lies over the screen {canvas}")
    return got["heights"][1]


def axe_clean(page, axe, name):
    """axe-core's rules on the page as it stands: no serious or critical violation."""
    if not page.driver.execute_script("return typeof axe !== 'undefined'"):
        page.driver.execute_script(axe)
    found = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document, {resultTypes: ["violations"]}).then((r) => done(r.violations.map(
            (v) => [v.id, v.impact, v.nodes.map((n) => n.target.join(" ")).slice(0, 4)])),
            (error) => done([["error", "critical", [String(error)]]]));""")
    bad = [v for v in found if v[1] in ("serious", "critical")]
    if bad:
        raise Failed(f"at '{name}' axe-core finds {bad}")
    return len(found)


def tap_key(page, key):
    page.idle()
    tap(page, f"#keys [data-key='{key}']")


def session(page, snaps, size):
    name = "%dx%d" % size
    for place, keys, snap_name, typing in SESSION:
        strip_offers(page, place)
        hint_follows(page, place)
        for key in keys:
            tap_key(page, key)
        snap, picture = snaps[snap_name]
        page.shows(f"{name} {snap_name}", picture, "picture" if typing else "canvas")
        row = lens_reads(page, f"{name} {snap_name}", snap)
        count = controls_fit(page, f"{name} {snap_name}")
        if page.driver.switch_to.active_element.get_attribute("id") == "type-in":
            raise Failed(f"at '{name} {snap_name}' the system keyboard's field has the focus")
        print(f"{name} {snap_name}: the scripted run's screen; the lens row {row:.0f} px; "
              f"{count} controls in reach")


def break_asks(page, snaps, size):
    """Break tapped with a figure in memory asks first; Cancel leaves everything as it was. The
    program takes a Break at a typed line: here, Load's question."""
    name = "%dx%d" % size
    strip_offers(page, "menu")
    tap_key(page, "6")
    page.shows(f"{name} load again", snaps["load-again"][1], "picture")
    tap_key(page, "Pause")
    page.until("Break's question", lambda: page.driver.execute_script(
        "return document.getElementById('ask-break').open"))
    words = page.driver.find_element(page_test.By.ID, "ask-break-text").text
    if words != "Break ends the program here; the figure in memory is not saved":
        raise Failed(f"Break asks {words!r}")
    controls_fit(page, name + " Break's question")
    tap(page, "#ask-break-no")
    page.until("the question gone", lambda: not page.driver.execute_script(
        "return document.getElementById('ask-break').open"))
    page.idle()
    state = page.state()
    if state["ended"] is not None or state["place"] != "load":
        raise Failed(f"after Cancel the program is at {state['place']}, ended {state['ended']}")
    page.shows(f"{name} cancelled", snaps["load-again"][1], "picture")
    print(f"{name}: Break asked {words!r}; Cancel left the program at Load's question")


def help_and_unit(page):
    """From the menu with a figure in memory: the view, every help page, the degrees' question
    and back, each place with its keys on the strip and its own first steps."""
    tap_key(page, "3")
    strip_offers(page, "view")
    tap_key(page, "F5")
    hint_follows(page, "help")
    for key in ("1", "Enter"):
        tap_key(page, key)
    pages = 0
    while page.state()["place"] != "help-end" or not page.state()["waiting"]:
        page.idle()
        if page.state()["place"] == "help-end":
            break
        hint_follows(page, "help-page")
        strip_offers(page, "help-page")
        tap_key(page, " ")
        pages += 1
        if pages > 30:
            raise Failed("the help's pages never end")
    hint_follows(page, "help-end")
    tap_key(page, " ")
    hint_follows(page, "help")
    for key in ("3", "Enter"):
        tap_key(page, key)
    hint_follows(page, "view")
    tap_key(page, "F6")
    hint_follows(page, "unit")
    strip_offers(page, "unit")
    for key in ("D", "Enter"):
        tap_key(page, key)
    hint_follows(page, "view")
    tap_key(page, "F1")
    hint_follows(page, "menu")
    print(f"help: {pages} pages turned with Next, the first steps following each place")


def after_the_end(page, size, how, downloads, saved):
    """However the run ended, the figure that was in memory can be kept, and Run again is shown."""
    name = "%dx%d" % size
    if how == "break":
        tap_key(page, "Pause")
        page.until("Break's question", lambda: page.driver.execute_script(
            "return document.getElementById('ask-break').open"))
        tap(page, "#ask-break-yes")
        status = 1
    else:
        tap_key(page, "8")
        status = 0
    page.until("the run's end", lambda: page.state()["ended"] == status)
    page.until("the first steps at the end", lambda: page.state()["steps"] == HINTS["end"])
    page.until("the figure offered", lambda: page.driver.execute_script(
        "return !document.getElementById('keep-c').hidden"))
    for control in ("keep-c", "keep-download", "run-again"):
        if not page.driver.find_element(page_test.By.ID, control).is_displayed():
            raise Failed(f"after {how} at {name} #{control} is not shown")
    count = controls_fit(page, f"{name} after {how}")
    before = dict(page.drive_files("C"))
    tap(page, "#keep-c")
    report = page.until("the figure kept on drive C", lambda: (lambda r: r if "on drive C"
                        in r else None)(page.state()["report"]))
    kept = report.split(".FIG", 1)[0]
    if not report.startswith(kept + ".FIG on drive C: Load " + kept) or \
            kept + ".FIG" not in dict(page.drive_files("C")):
        raise Failed(f"keeping the figure said {report!r}; drive C {page.drive_files('C')}, "
                     f"before {before}")
    held = page.file_bytes("C", kept + ".FIG")
    tap(page, "#keep-download")
    got = page.downloaded("CUBE.FIG")
    os.remove(os.path.join(downloads, "CUBE.FIG"))
    if got != saved or held != saved:
        raise Failed(f"the figure kept ({len(held)} bytes) or downloaded ({len(got)} bytes) "
                     f"differs from the scripted run's save of the figure in memory")
    print(f"{name} after {how}: {report!r}; downloaded CUBE.FIG, {len(got)} bytes; "
          f"{count} controls in reach with Run again")


def open_dialog_choices(page, binary, root, size):
    """The open dialog has import's choices, each control in reach; they are kept for the next
    visit, and a model opened then is imported with them as `trimensa import` imports it; a
    large model shows the progress bar while it is imported."""
    name = "%dx%d" % size
    driver = page.driver
    tap(page, "#more")  # Open file… is in the bar or its More menu
    if driver.execute_script("return document.getElementById('more-menu').hidden"):
        tap(page, "#more")
    tap(page, "#open")
    page.until("the open dialog", lambda: driver.execute_script(
        "return document.getElementById('open-dialog').open"))
    defaults = driver.execute_script(
        "return [document.getElementById('import-up').value,"
        " document.getElementById('import-size').value,"
        " document.getElementById('import-keep-units').checked]")
    if defaults != ["auto", "40", False]:
        raise Failed(f"the open dialog starts with {defaults}, not import's defaults")
    controls_fit(page, name + " open dialog")
    axe_clean(page, page.axe, name + " open dialog")
    page_test.Select(driver.find_element(page_test.By.ID, "import-up")).select_by_value("z")
    field = driver.find_element(page_test.By.ID, "import-size")
    field.clear()
    field.send_keys("60")
    driver.execute_script("document.getElementById('import-size')"
                          ".dispatchEvent(new Event('change'))")
    tap(page, "#open-cancel")
    page.open()  # the next visit
    kept = driver.execute_script(
        "return [document.getElementById('import-up').value,"
        " document.getElementById('import-size').value]")
    if kept != ["z", "60"]:
        raise Failed(f"the open dialog's choices were not kept: {kept}")
    # A model as large as one that takes half a second, its figure small enough to be the
    # command line's byte for byte (a simplified one is the page's simplifier's).
    model = os.path.join(root, "ring.obj")
    open(model, "w").write(page_test.BOX_OBJ + "# a model's comments\n" * 40000)
    expected = os.path.join(root, "RING.FIG")
    subprocess.run([binary, "import", model, expected, "--up", "z", "--size", "60"], check=True,
                   capture_output=True)
    driver.execute_script("""
        window.importShown = false;
        new MutationObserver(() => { if (!document.getElementById('importing').hidden)
            window.importShown = true; }).observe(document.getElementById('importing'),
            {attributes: true});""")
    report = page.upload(model)
    got = page.file_bytes("C", "RING.FIG")
    if "z up (as asked)" not in report or got != open(expected, "rb").read():
        raise Failed(f"ring.obj opened with up z, size 60: {report!r}, the figure "
                     f"{'as' if got == open(expected, 'rb').read() else 'not as'} the command "
                     "line's")
    if not driver.execute_script("return window.importShown") or driver.execute_script(
            "return !document.getElementById('importing').hidden"):
        raise Failed("the import of a model of "
                     f"{os.path.getsize(model)} bytes showed no progress bar, or left it")
    print(f"{name} open dialog: import's choices kept for the next visit; {report!r}, the "
          f"figure `trimensa import --up z --size 60` makes, a progress bar meanwhile")


def run(binary, web, axe, root):
    oracle = os.path.join(root, "oracle")
    script = "{SNAP start}" + "".join(
        "".join(SCRIPT_KEYS.get(k, k) for k in keys) + "{SNAP %s}" % snap
        for _, keys, snap, _ in SESSION) + "5KEPT{ENTER}{ENTER}8"
    snaps = run_oracle(binary, oracle, script, ["start"] + [s for _, _, s, _ in SESSION], 0)
    # The figure in memory at the session's end, as a save writes it.
    saved = open(os.path.join(oracle, "KEPT.FIG"), "rb").read()
    # Load's question again, where a Break ends the run.
    session_keys = "".join("".join(SCRIPT_KEYS.get(k, k) for k in keys) for _, keys, _, _ in SESSION)
    snaps.update(run_oracle(binary, os.path.join(root, "break"),
                            session_keys + "6{SNAP load-again}{CTRL-C}", ["load-again"], 1))
    server = serve(web)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    downloads = os.path.join(root, "downloads")
    os.mkdir(downloads)
    try:
        # Each size in a browser of its own, with drives as new: a figure kept at one size is
        # not what Load finds at the next.
        for size, how in zip(SIZES, ("end", "break", "break")):
            name = "%dx%d" % size
            page = Page(url, downloads, os.path.join(root, "profile-" + name))
            try:
                at_size(page, *size, touch=True)
                page.open()
                page.idle()
                page.shows(f"{name} start", snaps["start"][1])
                lens_reads(page, f"{name} start", snaps["start"][0])
                print(f"{name} start: {controls_fit(page, name)} controls in reach; the More "
                      f"menu (held, all controls): {more_menu_fits(page, name)}; axe-core: "
                      f"{axe_clean(page, axe, name + ' menu')} lesser findings")
                page.axe = axe
                if size == SIZES[0]:
                    open_dialog_choices(page, binary, root, size)
                    page.idle()
                session(page, snaps, size)
                axe_clean(page, axe, name + " menu again")
                if how == "break":
                    break_asks(page, snaps, size)
                else:
                    help_and_unit(page)
                after_the_end(page, size, how, downloads, saved)
                print(f"{name}: axe-core after the end: {axe_clean(page, axe, name + ' end')} "
                      "lesser findings")
            finally:
                page.quit()
    finally:
        server.shutdown()


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    binary, build, axe_path = map(os.path.abspath, sys.argv[1:])
    web = os.path.join(build, "site")
    if page_test.webdriver is None:
        print("missing python3-selenium: run tools/install-deps.sh", file=sys.stderr)
        return 1
    if not os.path.exists(os.path.join(web, "trimensa.wasm")):
        print(f"no page in {web}: make web builds it (make test does)", file=sys.stderr)
        return 77
    if not os.path.exists(axe_path):
        print(f"no axe-core at {axe_path}: the build installs it from "
              "frontends/web/tools/package-lock.json", file=sys.stderr)
        return 1
    axe = open(axe_path, encoding="utf-8").read()
    root = tempfile.mkdtemp(prefix="trimensa-phone-")
    try:
        run(binary, web, axe, root)
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
