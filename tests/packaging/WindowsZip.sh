#!/usr/bin/env bash
# The Windows zip made by cpack from the Windows build holds exactly the VST3 bundle, the four tools
# and the text on where the bundle goes, every program a Windows one.
#   WindowsZip.sh BUILD_DIR VERSION
set -euo pipefail
build="$(cd "$1" && pwd)"
version="$2"
zip="$build/Jittle-$version-windows-x86_64.zip"
rm -f "$zip"
(cd "$build" && cpack -G ZIP >/dev/null)
[ -f "$zip" ] || { echo "no $zip"; exit 1; }

# Files only: the folders are in their paths.
listed="$(cmake -E tar tf "$zip" | grep -v '/$' | sort)"
expected="$(sort <<'LIST'
Jittle-VERSION-windows-x86_64/Jittle.vst3/Contents/x86_64-win/Jittle.vst3
Jittle-VERSION-windows-x86_64/README.txt
Jittle-VERSION-windows-x86_64/tools/jittle-demo-loop.exe
Jittle-VERSION-windows-x86_64/tools/jittle-pattern.exe
Jittle-VERSION-windows-x86_64/tools/jittle-render.exe
Jittle-VERSION-windows-x86_64/tools/jittle-snapshot.exe
LIST
)"
expected="${expected//VERSION/$version}"
if [ "$listed" != "$expected" ]; then
    echo "the zip holds:"; echo "$listed"; echo "expected:"; echo "$expected"
    exit 1
fi

# Every program in it is a 64-bit Windows one.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
for program in "$unpacked"/*/tools/*.exe "$unpacked"/*/Jittle.vst3/Contents/x86_64-win/Jittle.vst3; do
    file -b "$program" | grep -q '^PE32+ .*x86-64' || { echo "not a 64-bit Windows program: $program"; exit 1; }
done
echo "$(basename "$zip"): $(echo "$listed" | wc -l) files as expected"
