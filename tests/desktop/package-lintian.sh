#!/usr/bin/env bash
# The Debian package of the build, made as `make package` makes it (CPack, stripped), passes
# lintian with no error. Usage: package-lintian.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.txt" 2>&1 ||
    { cat "$scratch/cpack.txt" >&2; exit 1; }
package="$(ls "$scratch"/trimensa_*.deb)"
lintian --fail-on error --info "$package" ||
    { echo "package-lintian: lintian finds errors in $package" >&2; exit 1; }
echo "package-lintian: no error in $(basename "$package")"
