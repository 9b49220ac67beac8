#!/usr/bin/env bash
# The standalone program starts with no sound card, shows its window on the X display and, on
# SIGTERM, quits as it does on a desktop quit request: it saves its settings and exits 0.
#   StandaloneWindowAndQuit.sh PROGRAM      (needs DISPLAY, e.g. under xvfb-run)
set -uo pipefail
program="$1"
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under xvfb-run -a"; exit 1; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" "$program" > "$home/output.log" 2>&1 &
pid=$!

fail() {
    echo "FAIL: $1"
    echo "--- program output:"; cat "$home/output.log"
    kill -KILL "$pid" 2> /dev/null
    exit 1
}

window=""
for _ in $(seq 1 150); do
    kill -0 "$pid" 2> /dev/null || fail "the program exited before showing its window"
    window="$(xwininfo -root -tree | grep '"Jittle"' | awk '{print $1}' | head -n 1)"
    [ -n "$window" ] && xwininfo -id "$window" | grep -q "Map State: IsViewable" && break
    window=""
    sleep 0.2
done
[ -n "$window" ] || fail "no viewable window named Jittle within 30 s"
echo "window $window: $(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' ')"

kill -TERM "$pid"
for _ in $(seq 1 50); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2> /dev/null && fail "still running 5 s after SIGTERM"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM, expected 0"
[ -s "$home/.config/Jittle.settings" ] || fail "quit without saving its settings to ~/.config/Jittle.settings"
echo "PASS: window shown, exit 0 on SIGTERM, settings saved"
