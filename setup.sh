#!/usr/bin/env bash
# Installs what building, running and testing the game needs on a Debian machine.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libjpeg-dev libpng-dev
    libgtest-dev libbenchmark-dev
    fonts-bebas-neue fonts-linuxlibertine
    clang libclang-rt-14-dev valgrind
    xvfb xdotool desktop-file-utils python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
