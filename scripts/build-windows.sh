#!/usr/bin/env bash
# Cross-builds Jittle for Windows x86-64 with MinGW-w64 (cmake/MinGW64.cmake) in build-windows and
# runs the Windows build's tests under Wine, in a prefix of the build's own (scripts/wine-run.sh).
# For now the JUCE-free engine and its tests; GoogleTest is built for Windows once, from Debian's
# googletest sources, into build-windows-deps.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)
toolchain="$PWD/cmake/MinGW64.cmake"
prefix="$PWD/build-windows-deps/prefix"

if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B build-windows-deps/googletest -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF
    cmake --build build-windows-deps/googletest -j "$jobs"
    cmake --install build-windows-deps/googletest >/dev/null
fi

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DJITTLE_WINDOWS_PREFIX="$prefix" -DGTest_DIR="$prefix/lib/cmake/GTest" -DJITTLE_ENGINE_ONLY=ON
cmake --build build-windows -j "$jobs"
ctest --test-dir build-windows --output-on-failure -j "$jobs"
