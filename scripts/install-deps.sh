#!/usr/bin/env bash
# Installs the Debian 12 packages Jittle builds and tests with, when any are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache clang-format clang libclang-rt-14-dev
    juce-modules-source
    libgtest-dev libbenchmark-dev
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev
    libxcursor-dev
    xvfb xauth x11-utils
    dpkg-dev file lilv-utils lv2-dev liblilv-dev
    ardour
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
