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
exec wine "$@"
