#!/usr/bin/env bash
# `cpack -G DEB` makes jittle_VERSION_amd64.deb: the files of InstalledFiles.txt under /usr plus the
# copyright file with the licence, library dependencies from dpkg-shlibdeps, a description naming every
# program; and the package unpacked into a fresh root holds a working renderer and an LV2 bundle lilv
# can read.
#   DebianPackage.sh BUILD_DIR VERSION LV2_URI
set -euo pipefail
build="$1"
version="$2"
uri="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $1"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb="$work/out/jittle_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no $deb"; }

expected="$( (sed 's|^|./usr/|' "$here/InstalledFiles.txt"; echo ./usr/share/doc/jittle/copyright) | LC_ALL=C sort)"
listed="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"
diff -u <(echo "$expected") <(echo "$listed") || fail "dpkg-deb --contents differs from the expected files"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = jittle ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
depends="$(field Depends)"
for library in libc6 libstdc++6 libasound2 libfreetype6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[ "$(field Description | wc -l)" -ge 2 ] || fail "no long description"
# A user reads in the description what the package puts on the path.
description="$(field Description)"
for program in $(sed -n 's|^bin/||p' "$here/InstalledFiles.txt"); do
    grep -qw -- "$program" <<< "$description" || fail "the description does not name $program"
done

dpkg -x "$deb" "$work/root"
grep -qx "License: Proprietary" "$work/root/usr/share/doc/jittle/copyright" || fail "no licence in the copyright file"
"$work/root/usr/bin/jittle-render" --list-params > /dev/null || fail "the packaged jittle-render does not run"
LV2_PATH="$work/root/usr/lib/lv2" lv2info "$uri" \
    > "$work/lv2info.log" 2>&1 || { cat "$work/lv2info.log"; fail "lv2info cannot read the packaged bundle"; }
echo "PASS: $(basename "$deb"), Depends: $depends"
