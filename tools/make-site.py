#!/usr/bin/python3
"""Puts the page's site together in a folder of its own, the only folder that is served: the
page's files beside the program's, the keys page made from the README's section "Keys" (up to
the line "<!-- end of the keys page -->"), and the service worker that keeps the site for use
without the network, versioned by the content of every other file of the site.

Usage: make-site.py PAGE_FOLDER README SITE_FOLDER
The program's own files (trimensa.js, trimensa.wasm, trimensa.data, and the icons it draws) are
already in SITE_FOLDER.
"""

import hashlib
import html
import json
import os
import re
import shutil
import subprocess
import sys

PAGE_FILES = ["index.html", "trimensa.css", "trimensa-page.js", "trimensa-drives.js",
              "trimensa-touch.js", "trimensa-share.js", "trimensa-measure.js", "keys.css",
              "manifest.webmanifest"]
PROGRAM_FILES = ["trimensa.js", "trimensa.wasm", "trimensa.data", "icon-192.png", "icon-512.png"]
KEYS_PAGE = "keys.html"
WORKER = "trimensa-sw.js"
KEYS_END = "<!-- end of the keys page -->"


def inline(text):
    """The README's inline forms: `code`, **strong**, and the rest as text."""
    out = []
    for part in re.split(r"(`[^`]*`)", text):
        if len(part) >= 2 and part.startswith("`") and part.endswith("`"):
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
        else:
            out.append(re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", html.escape(part, False)))
    return "".join(out)


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def block_html(lines):
    """A paragraph, or a table (a head row, the rule under it, the rows)."""
    if lines[0].startswith("|"):
        rows = ["<tr>" + "".join(f"<th>{inline(c)}</th>" for c in cells(lines[0])) + "</tr>"]
        rows += ["<tr>" + "".join(f"<td>{inline(c)}</td>" for c in cells(line)) + "</tr>"
                 for line in lines[2:]]
        return "<table>\n" + "\n".join(rows) + "\n</table>"
    return "<p>" + inline(" ".join(line.strip() for line in lines)) + "</p>"


def keys_page(readme):
    text = open(readme, encoding="utf-8").read()
    match = re.search(r"^## Keys\n(.*?)^(?:" + re.escape(KEYS_END) + "|## )", text, re.S | re.M)
    if not match:
        raise SystemExit(f"{readme} has no section 'Keys'")
    blocks = [block.splitlines() for block in re.split(r"\n\s*\n", match.group(1).strip())]
    body = "\n".join(block_html(block) for block in blocks)
    return f"""<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>TRIMENSA: the keys</title>
<link rel="stylesheet" href="keys.css">
</head>
<body>
<main>
<h1>TRIMENSA: the keys</h1>
<p><a href="./">Back to the program</a></p>
{body}
</main>
</body>
</html>
"""


def minify(page, site, scripts):
    """Every script of the site minified in place by esbuild (from the page's tools, which
    tools/install-deps.sh installs from their lock file), before the version is taken of them;
    without it the site keeps them as they are. A script already minified (its bytes those that
    esbuild wrote, recorded beside the site) is left alone, so that the same sources give the
    same site however often it is put together."""
    esbuild = os.path.join(page, "..", "tools", "node_modules", ".bin", "esbuild")
    if not os.path.exists(esbuild):
        print(f"make-site.py: no {esbuild}: the site's scripts are not minified", file=sys.stderr)
        return
    record = site.rstrip("/") + ".minified.json"
    try:
        done = json.load(open(record, encoding="utf-8"))
    except (OSError, ValueError):
        done = {}

    def digest(name):
        return hashlib.sha256(open(os.path.join(site, name), "rb").read()).hexdigest()

    wanted = [name for name in scripts if done.get(name) != digest(name)]
    if wanted:
        subprocess.run([esbuild, "--minify", "--log-level=warning", "--allow-overwrite",
                        f"--outdir={site}", f"--outbase={site}"] +
                       [os.path.join(site, name) for name in wanted], check=True)
    with open(record, "w", encoding="utf-8") as out:
        json.dump({name: digest(name) for name in scripts}, out, indent=0, sort_keys=True)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page, readme, site = sys.argv[1:]
    os.makedirs(site, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(page, name), os.path.join(site, name))
    with open(os.path.join(site, KEYS_PAGE), "w", encoding="utf-8") as out:
        out.write(keys_page(readme))
    missing = [name for name in PROGRAM_FILES if not os.path.exists(os.path.join(site, name))]
    if missing:
        raise SystemExit(f"{site} lacks the program's {', '.join(missing)}")
    installed = sorted(PAGE_FILES + PROGRAM_FILES + [KEYS_PAGE])
    # The page's importer and its libraries (readers/, from npm), loaded only when a model is
    # opened: kept for use without the network from their first use on, not fetched by every
    # first visit.
    later = []
    for folder, _, names in os.walk(os.path.join(site, "readers")):
        later += [os.path.relpath(os.path.join(folder, name), site) for name in names]
    later = sorted(later)
    files = sorted(installed + later)
    minify(page, site, [name for name in files if name.endswith(".js")])
    version = hashlib.sha256()
    for name in files:
        version.update(name.encode() + b"\0" + open(os.path.join(site, name), "rb").read())
    worker = open(os.path.join(page, WORKER), encoding="utf-8").read()
    worker = worker.replace("@VERSION@", version.hexdigest()[:16]).replace(
        "@FILES@", ", ".join(f'"{name}"' for name in installed)).replace(
        "@LATER@", ", ".join(f'"{name}"' for name in later))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as out:
        out.write(worker)
    # What an earlier build left that is no longer part of the site is not served either.
    for name in set(os.listdir(site)) - set(files + [WORKER]):
        if os.path.isfile(os.path.join(site, name)):
            os.remove(os.path.join(site, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
