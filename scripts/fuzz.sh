#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, and runs each for FUZZ_SECONDS (default 20) from its seed
# corpus in tests/fuzz/corpus/<target>. Fails on any finding: a crash, a sanitizer report, a leak,
# a run of one input over 10 s or over 2 GB. What a run finds is kept in build-fuzz/findings, and what
# it learns in build-fuzz/corpus (the seeds in the repository are never written).
#   scripts/fuzz.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-20}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJITTLE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    # Every target has its seed corpus folder.
    targets=()
    for folder in tests/fuzz/corpus/*/; do
        targets+=("$(basename "$folder")")
    done
fi

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
    seeds="tests/fuzz/corpus/$target"
    learned="build-fuzz/corpus/$target"
    mkdir -p "$learned"
    echo "fuzzing $target for ${seconds} s from $(find "$seeds" -type f | wc -l) seeds"
    if ! (cd build-fuzz && "./tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="findings/$target-" "../$learned" "../$seeds" \
            > "findings/$target.log" 2>&1); then
        tail -n 40 "build-fuzz/findings/$target.log"
        echo "FAIL: $target found an input that breaks it (build-fuzz/findings/$target-*)"
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build-fuzz/findings/$target.log" | tr '\n' ' '
    echo
done
echo "fuzzing: no findings"
