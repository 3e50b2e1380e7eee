#!/usr/bin/env bash
# Runs every fuzzer for a bounded time on its corpus and prints one line per fuzzer:
# its name, the executions and whether it found anything (a crash input is kept in fuzz/crashes/).
# Once the fault is fixed, move the input into fuzz/corpus/FUZZER/ under a name that says what it
# found: the replay test of the normal build then feeds it to the fuzzer in every run.
set -uo pipefail
bin="$1"
seconds="$2"
top="$(cd "$(dirname "$0")/.." && pwd)"
status=0
summary=""
for fuzzer in "$bin"/Fuzz*; do
    [ -x "$fuzzer" ] || continue
    name="$(basename "$fuzzer")"
    corpus="$top/fuzz/corpus/$name"
    work="$(mktemp -d)"
    mkdir -p "$corpus" "$top/fuzz/crashes"
    log="$work/log"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$top/fuzz/crashes/$name-" \
        "$work" "$corpus" >"$log" 2>&1
    result=$?
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
    if [ $result -eq 0 ]; then found="nothing found"; else found="FOUND A PROBLEM (see fuzz/crashes/)"; status=1; tail -30 "$log"; fi
    summary+="$name: ${runs:-0} executions, $found"$'\n'
    rm -rf "$work"
done
printf '%s' "$summary"
exit $status
