#!/usr/bin/env bash
# `cmake --install BUILD --prefix P` puts exactly the files of InstalledFiles.txt under P, each the
# same as the one built, and the programs run from there.
#   CmakeInstall.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > "$prefix.log" || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

if ! diff -u "$here/InstalledFiles.txt" <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); then
    echo "FAIL: the installed files differ from InstalledFiles.txt (- expected, + installed)"
    exit 1
fi
for program in "$prefix"/bin/*; do
    [ -x "$program" ] || { echo "FAIL: $program is not executable"; exit 1; }
done
cmp "$prefix/lib/vst3/Jittle.vst3/Contents/x86_64-linux/Jittle.so" \
    "$build/Jittle_artefacts/Release/VST3/Jittle.vst3/Contents/x86_64-linux/Jittle.so"
cmp "$prefix/lib/lv2/Jittle.lv2/libJittle.so" "$build/Jittle_artefacts/Release/LV2/Jittle.lv2/libJittle.so"
params="$("$prefix/bin/jittle-render" --list-params | grep -c .)"
[ "$params" -ge 35 ] || { echo "FAIL: the installed jittle-render lists $params lines of parameters"; exit 1; }
echo "PASS: $(wc -l < "$here/InstalledFiles.txt") files installed"
