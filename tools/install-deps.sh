#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping those already present.
set -euo pipefail
packages=(
    g++ cmake make pkg-config dpkg-dev
    libsdl2-dev libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libpng-dev
    libcairo2-dev clang libclang-rt-14-dev clang-format
    console-setup-linux
    xvfb xauth xdotool x11-apps tmux python3
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
