#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping those already present;
# with --runtime only those that building the program alone needs.
set -euo pipefail
# What building the program alone needs (`make install`, `make package`): the compiler, CMake,
# dpkg-shlibdeps for the package's dependencies, the run-time libraries' -dev packages, those of
# each front end in the list of front ends (the last field of each line), and the console fonts
# compiled into the program.
runtime=(
    g++ cmake make pkg-config dpkg-dev
    zlib1g-dev libpng-dev libassimp-dev libmeshoptimizer-dev nlohmann-json3-dev librapidxml-dev
    libgif-dev
    console-setup-linux
)
front_ends="$(dirname "$0")/../frontends/front-ends.txt"
while IFS='|' read -r _ _ _ _ needs; do
    read -r -a needs <<<"$needs"
    runtime+=("${needs[@]}")
done < <(grep -v '^#' "$front_ends" | grep '|')
# What the tests, benchmarks, fuzzers and the format check need besides (xterm and kitty show
# the terminal's pictures in the tests, kitty through Mesa's software renderer; the X fonts
# and x11-utils let the window's message box be drawn and found on the virtual display; stress-ng
# keeps every core busy while the front ends' tests are tried on a loaded machine; time counts
# the benchmark's peak memory of an import).
development=(
    libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libgd-dev clang libclang-rt-14-dev
    clang-format
    xvfb xauth xdotool x11-apps x11-utils xfonts-base tmux python3 xterm kitty libgl1-mesa-dri time
    emscripten node-acorn chromium chromium-driver python3-selenium
    lintian appstream desktop-file-utils shared-mime-info python3-xdg bash-completion
    stress-ng
)
# The page importer's inflater and simplifier come from npm, by its lock file: npm itself, where no node
# brings it along.
command -v npm >/dev/null || development+=(npm)
packages=("${runtime[@]}")
if [ "${1:-}" != "--runtime" ]; then
    packages+=("${development[@]}")
fi
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" != "--runtime" ] || exit 0

# The page's tools (eslint, esbuild for the site's scripts, and axe-core for its browser tests) from npm, at the versions their
# lock file pins, into frontends/web/tools/node_modules: installed again only when the lock file has changed since,
# so that an installed copy needs no network.
lint_tools=$(cd "$(dirname "$0")/../frontends/web/tools" && pwd)
if ! cmp -s "$lint_tools/package-lock.json" "$lint_tools/node_modules/.installed-lock.json"; then
    echo "Installing the page's tools in $lint_tools"
    npm ci --prefix "$lint_tools" --ignore-scripts --no-audit --no-fund --loglevel=error
    cp "$lint_tools/package-lock.json" "$lint_tools/node_modules/.installed-lock.json"
fi
