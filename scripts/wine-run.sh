#!/usr/bin/env bash
# Runs a Windows program under Wine in the Windows build's own prefix (WINEPREFIX, by default
# build-windows/wine beside this script's repository), never in ~/.wine, without Wine's debug chatter.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: the programs here need neither, and their installers would wait for a click.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
mkdir -p "$WINEPREFIX"

# Windows open in a virtual desktop of Wine's own: on a bare X server with no window manager, Wine
# otherwise waits seconds for every window (each menu, each of its shadows) to be mapped. Set once per
# prefix; the lock keeps parallel tests from racing to set it.
(
    flock 9
    if [ ! -f "$WINEPREFIX/.jittle-desktop" ]; then
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1600x1200 /f >/dev/null 2>&1
        touch "$WINEPREFIX/.jittle-desktop"
    fi
) 9>"$WINEPREFIX/.jittle-desktop.lock"
exec wine "$@"
