"""The key script as the front-end tests share it: its keys one by one, and the scripted run of
the same keys, whose snapshots are what a window or a page must show."""

import json
import os
import subprocess

from pictures import Failed, read_png


def tokens(keys):
    """The keys of a key script: characters and {NAMES}."""
    out, i = [], 0
    while i < len(keys):
        end = keys.index("}", i) + 1 if keys[i] == "{" else i + 1
        out.append(keys[i:end])
        i = end
    return out


def run_oracle(binary, folder, script, names, status, files=None, arguments=()):
    """Runs the script in a folder that is its drive C (made if missing, the files put in it
    first); returns each named snapshot as (its JSON, its picture)."""
    os.makedirs(folder, exist_ok=True)
    for name, data in (files or {}).items():
        open(os.path.join(folder, name), "wb").write(data)
    open(os.path.join(folder, "keys.txt"), "w").write(script)
    done = subprocess.run([binary, "--script", "keys.txt", "--dump", "snaps", *arguments],
                          cwd=folder, capture_output=True, text=True, timeout=300)
    if done.returncode != status:
        raise Failed(f"the scripted run ended with status {done.returncode}: {done.stderr}")
    snaps = {}
    for name in names:
        base = os.path.join(folder, "snaps", name)
        snaps[name] = (json.load(open(base + ".json")), read_png(base + ".png"))
    return snaps
