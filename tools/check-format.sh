#!/usr/bin/env bash
# Fails when a tracked C++ file is off the house format (.clang-format); clang-format names each
# place. `clang-format -i FILE` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no tracked C++ files (not a git checkout?)" >&2
    exit 1
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "check-format: the files named above are off the house format (clang-format -i FILE)" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files in the house format"
