#!/usr/bin/python3
"""Puts the page's site together in a folder of its own, the only folder that is served: the
page's files beside the program's.

Usage: make-site.py PAGE_FOLDER SITE_FOLDER
The program's own files (trimensa.js, trimensa.wasm, trimensa.data) are already in SITE_FOLDER.
"""

import os
import shutil
import sys

PAGE_FILES = ["index.html", "trimensa.css", "trimensa-page.js", "trimensa-drives.js",
              "trimensa-touch.js"]
PROGRAM_FILES = ["trimensa.js", "trimensa.wasm", "trimensa.data"]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    page, site = sys.argv[1:]
    os.makedirs(site, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(page, name), os.path.join(site, name))
    missing = [name for name in PROGRAM_FILES if not os.path.exists(os.path.join(site, name))]
    if missing:
        raise SystemExit(f"{site} lacks the program's {', '.join(missing)}")
    # What an earlier build left that is no longer part of the site is not served either.
    for name in set(os.listdir(site)) - set(PAGE_FILES + PROGRAM_FILES):
        if os.path.isfile(os.path.join(site, name)):
            os.remove(os.path.join(site, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
