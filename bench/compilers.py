#!/usr/bin/python3
"""The raster built by two compilers: runs the span floor and the redraw of `make bench` in the
GCC build's and the clang build's benchmark by turns, a few rounds each, and prints clang's CPU
medians against GCC's with their ratios (the median of the rounds; both sides CPU medians of
Google Benchmark's seven repetitions). The page is compiled by clang, so clang's span floor is
the floor the page's raster is held to.

Usage: compilers.py GCC_TRIMENSA_BENCH CLANG_TRIMENSA_BENCH"""

import json
import os
import subprocess
import sys
import tempfile

ROUNDS = 3
MEASURED = {"BM_SpanFloor": "SpanFloor", "BM_Redraw/rotation:0": "Redraw"}


def medians(binary):
    """CPU medians in nanoseconds of the measured benchmarks, from one run of the binary."""
    with tempfile.TemporaryDirectory(prefix="trimensa-compilers-") as folder:
        out = os.path.join(folder, "out.json")
        done = subprocess.run([binary, "--benchmark_filter=^BM_(SpanFloor|Redraw/rotation:0)$",
                               f"--benchmark_out={out}", "--benchmark_out_format=json"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise SystemExit(f"compilers: {binary} failed:\n{done.stderr}")
        runs = json.load(open(out))["benchmarks"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    found = {run["run_name"]: run["cpu_time"] * scale[run["time_unit"]] for run in runs
             if run.get("aggregate_name") == "median" and run["run_name"] in MEASURED}
    if len(found) != len(MEASURED):
        raise SystemExit(f"compilers: {binary} gave no median of {sorted(MEASURED)}")
    return found


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    builds = {"gcc": sys.argv[1], "clang": sys.argv[2]}
    times = {name: {bench: [] for bench in MEASURED} for name in builds}
    # By turns, each round starting with the other build, so that load falls on both.
    for turn in range(ROUNDS):
        order = list(builds) if turn % 2 == 0 else list(builds)[::-1]
        for name in order:
            for bench, value in medians(builds[name]).items():
                times[name][bench].append(value)
    for bench, label in MEASURED.items():
        gcc = sorted(times["gcc"][bench])[ROUNDS // 2]
        clang = sorted(times["clang"][bench])[ROUNDS // 2]
        rounds = " ".join(f"{c / g:.2f}" for c, g in zip(times["clang"][bench],
                                                         times["gcc"][bench]))
        goal = " (goal: 1.2 or less)" if bench == "BM_SpanFloor" else ""
        print(f"{label}: gcc {gcc:.0f} ns, clang {clang:.0f} ns (CPU medians); ratio "
              f"clang{label}/gcc{label}: {clang / gcc:.2f}{goal} (rounds {rounds})")


if __name__ == "__main__":
    main()
