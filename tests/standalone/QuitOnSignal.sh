#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program as a desktop quit request does, at any moment from the
# first one it can catch them to its window being shown: it saves its settings (the plug-in's state
# as a first run has it), exits 0 and leaves no temporary file. A signal it was started with ignored
# (nohup, a shell's background job) stays ignored.
#   QuitOnSignal.sh PROGRAM      (needs DISPLAY, e.g. under xvfb-run -a)
set -uo pipefail
program="$1"
source "$(dirname "$0")/StandaloneRun.sh"
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under xvfb-run -a"; exit 1; }

# Rows: the signal, when it is sent (on-catch: as soon as the program catches it, before its
# settings are read and before the message loop runs; window: once its window shows), and how the
# program is started (an env option, or "-").
rows=(
    TERM on-catch -
    INT on-catch -
    HUP on-catch -
    TERM window -
    INT window -
    HUP window -
    HUP window --ignore-signal=HUP
    INT window --ignore-signal=INT
)

# check_row SIGNAL MOMENT LAUNCHER: prints nothing when the row holds, else why not.
check_row() {
    local signal="$1" moment="$2" launcher=() home
    [ "$3" = - ] || launcher=(env "$3")
    home="$(mktemp -d)"
    start_program "$home" "${launcher[@]}"

    if [ "$moment" = on-catch ]; then
        wait_for_handler "$signal" || { echo "$why"; kill -KILL "$pid" 2> /dev/null; rm -rf "$home"; return; }
    else
        wait_for_window || { echo "$why"; kill -KILL "$pid" 2> /dev/null; rm -rf "$home"; return; }
    fi

    kill -"$signal" "$pid"
    if [ "$3" != - ]; then
        # Ignored: still running a while later, and SIGTERM still quits it.
        sleep 2
        kill -0 "$pid" 2> /dev/null || echo "ended on an ignored SIG$signal: $(describe_end)"
        kill -0 "$pid" 2> /dev/null && signal=TERM && kill -TERM "$pid"
    fi
    # From on-catch the program first finishes starting: allow for a slow start.
    wait_for_exit 40 || echo "after SIG$signal: $why"

    if [ ! -f "$(settings_of "$home")" ]; then
        echo "no settings file saved"
    else
        [ "$(settings_value "$home" filterState)" = "$defaults" ] || echo "saved a filterState other than the default"
    fi
    [ -z "$(temporaries_in "$home")" ] || echo "left $(temporaries_in "$home")"
    [ -z "$(own_lines "$home")" ] || echo "reported: $(own_lines "$home")"
    rm -rf "$home"
}

defaults="$(default_filter_state)" || { echo "FAIL: a first run with no settings file: $why"; exit 1; }

failures=0
for ((i = 0; i < ${#rows[@]}; i += 3)); do
    description="SIG${rows[i]} ${rows[i + 1]}$([ "${rows[i + 2]}" = - ] || echo " (started with ${rows[i + 2]})")"
    problems="$(check_row "${rows[i]}" "${rows[i + 1]}" "${rows[i + 2]}")"
    if [ -z "$problems" ]; then
        echo "ok:   $description"
    else
        failures=$((failures + 1))
        echo "FAIL: $description"
        sed 's/^/        /' <<< "$problems"
    fi
done
[ "$failures" -eq 0 ] || { echo "FAIL: $failures of $((${#rows[@]} / 3)) rows"; exit 1; }
echo "PASS: $((${#rows[@]} / 3)) rows"
