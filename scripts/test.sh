#!/usr/bin/env bash
# Checks that every C++ file is in the repository's format, then builds everything and runs the
# whole test suite: the engine under AddressSanitizer and
# UndefinedBehaviorSanitizer, the readers of outside input fuzzed, the Windows build's tests under Wine, the processor's thread-race tests
# under ThreadSanitizer, then every
# test (engine, processor, presets, components, the VST3 bundle loaded through a host, Jittle in
# Ardour, the renderer) through ctest, with a virtual display for the UI.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-format.sh

jobs=$(nproc)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJITTLE_ENGINE_ONLY=ON -DJITTLE_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Every reader of outside input fuzzed for a bounded time (FUZZ_SECONDS each, default 20) with clang's
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer; any finding fails the run.
scripts/fuzz.sh

# The Windows x86-64 cross-build (MinGW-w64) and its tests under Wine, in a prefix of its own.
scripts/build-windows.sh

# The processor's thread-race tests under ThreadSanitizer, which fails them on any data race.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DJITTLE_TSAN=ON
cmake --build build-tsan -j "$jobs" --target jittle_race_tests
ctest --test-dir build-tsan --output-on-failure -j "$jobs"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-test -j "$jobs"
xvfb-run -a ctest --test-dir build-test --output-on-failure -j "$jobs"
