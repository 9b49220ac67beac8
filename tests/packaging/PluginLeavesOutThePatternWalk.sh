#!/usr/bin/env bash
# The pattern walk collects its steps in growing vectors, which is fine for jittle-pattern and the
# tests but never for an audio callback: the plug-in's binaries must not contain it at all.
# usage: PluginLeavesOutThePatternWalk.sh BUILD_DIR
set -u
build=$1
status=0
found=0
while IFS= read -r binary; do
    found=$((found + 1))
    symbols=$(nm -C "$binary" 2>/dev/null)
    if ! grep -q "jittle::EffectEngine::process" <<<"$symbols"; then
        echo "no engine symbols in $binary: cannot tell"
        status=1
    elif grep -q "PatternWalk" <<<"$symbols"; then
        echo "the pattern walk is linked into $binary"
        status=1
    fi
done < <(find "$build/Jittle_artefacts/Release" -type f \( -name "*.so" -o -path "*/Standalone/jittle" \))
if [ "$found" -lt 3 ]; then
    echo "expected the VST3, LV2 and standalone binaries, found $found"
    status=1
fi
exit $status
