#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own floor, or when a folder other than a
front end includes a platform's header (SDL, curses, the browser's).

Usage: check-layers.py SOURCE_ROOT"""

import pathlib
import re
import sys

BELOW_PROGRAM = {"console", "program"}
SUBSYSTEMS = {"figure", "viewer", "files", "help"}
FRONT_ENDS = {"script", "sdl", "term", "web"}

# What each folder may include besides itself.
ALLOWED = {
    "console": {"console"},
    "program": BELOW_PROGRAM,
    **{name: BELOW_PROGRAM for name in SUBSYSTEMS},
    "shell": BELOW_PROGRAM | SUBSYSTEMS,
    "frontends": {"console"},
    "app": BELOW_PROGRAM | SUBSYSTEMS | {"shell", "frontends"},
    "tools": BELOW_PROGRAM | SUBSYSTEMS | {"shell"},
    "bench": BELOW_PROGRAM | SUBSYSTEMS | {"shell", "frontends", "app"},
    "fuzz": BELOW_PROGRAM | SUBSYSTEMS | {"shell", "frontends", "app", "tests"},
    "tests": BELOW_PROGRAM | SUBSYSTEMS | {"shell", "frontends", "app", "bench", "tests"},
}
PLATFORM_HEADER = re.compile(r"<(SDL2?/|SDL[._]|n?curses|emscripten)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def floor_of(path):
    """The folder whose rules apply: a front end is ruled as its own unit under frontends/."""
    parts = path.parts
    if parts[0] == "frontends" and len(parts) > 2:
        return "frontends", parts[1]
    return parts[0], None


def check(root):
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in {".h", ".cpp"} or not path.is_file():
            continue
        relative = path.relative_to(root)
        if relative.parts[0] not in ALLOWED:
            continue
        floor, front_end = floor_of(relative)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            where = f"{relative}:{number}"
            if kind == "<":
                if PLATFORM_HEADER.match("<" + target) and floor not in {"frontends", "tests", "bench"}:
                    faults.append(f"{where}: {floor}/ includes the platform header <{target}>")
                continue
            top = pathlib.PurePosixPath(target).parts[0]
            if top not in ALLOWED:
                continue  # a generated file or one beside it
            if floor == "frontends" and top == "frontends":
                other = pathlib.PurePosixPath(target).parts[1]
                if other != front_end:
                    faults.append(f"{where}: front end {front_end} includes front end {other}")
                continue
            if top != floor and top not in ALLOWED[floor]:
                faults.append(f"{where}: {floor}/ includes {target}, a floor above it")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the floors (see doc/ARCHITECTURE.md)")
        return 1
    print("the floors hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
