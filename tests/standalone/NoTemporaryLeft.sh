#!/usr/bin/env bash
# JUCE saves the settings into Jittle_temp<hex>.settings and renames that over the settings file; a
# program killed in between leaves it behind. The next start removes every file JUCE named so, and
# nothing else beside the settings file.
#   NoTemporaryLeft.sh PROGRAM      (needs DISPLAY, e.g. under xvfb-run -a)
set -uo pipefail
program="$1"
source "$(dirname "$0")/StandaloneRun.sh"
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under xvfb-run -a"; exit 1; }

# Rows: a name beside the settings file, what is planted there and whether the next start removes it.
rows=(
    Jittle_temp1a2b3c4d.settings file removed
    Jittle_tempdeadbeef_2.settings file removed
    Jittle_temp7f3.settings file removed
    Jittle_template.settings file kept
    Jittle_temp1A2B.settings file kept
    Jittle_temp.settings file kept
    Other_temp1a2b.settings file kept
    Jittle_temp1a2b.settings.bak file kept
    Jittle.settings.bad-20250101-000000 file kept
    Jittle_temp99.settings folder kept
    Jittle_temp98.settings link kept
)

failures=0
report() { # report DESCRIPTION PROBLEMS
    if [ -z "$2" ]; then
        echo "ok:   $1"
    else
        failures=$((failures + 1))
        echo "FAIL: $1"
        sed 's/^/        /' <<< "$2"
    fi
}

defaults="$(default_filter_state)" || { echo "FAIL: a first run with no settings file: $why"; exit 1; }

# One start over every planted name.
home="$(mktemp -d)"
raced="$(mktemp -d)"
trap 'rm -rf "$home" "$raced"' EXIT
mkdir -p "$home/.config" "$home/elsewhere"
echo "a file the link points to" > "$home/elsewhere/target"
for ((i = 0; i < ${#rows[@]}; i += 3)); do
    path="$home/.config/${rows[i]}"
    case "${rows[i + 1]}" in
    file) echo "planted" > "$path" ;;
    folder) mkdir "$path" ;;
    link) ln -s "$home/elsewhere/target" "$path" ;;
    esac
done
start_program "$home"
run=""
wait_for_window && quit_with TERM || run="$why"
for ((i = 0; i < ${#rows[@]}; i += 3)); do
    name="${rows[i]}"
    problems="$run"
    if [ -z "$problems" ]; then
        if [ "${rows[i + 2]}" = removed ]; then
            [ ! -e "$home/.config/$name" ] || problems="still there"
        else
            [ -e "$home/.config/$name" ] || [ -L "$home/.config/$name" ] || problems="removed"
        fi
    fi
    report "${rows[i + 2]}: ${rows[i + 1]} $name" "$problems"
done
[ -f "$home/elsewhere/target" ] || report "the link's target is kept" "removed"

# Killed within 10 ms of SIGTERM, while its quit may be saving: whatever that leaves, the next
# run removes.
home="$raced"
left=0
problems=""
delays=(0.002 0.004 0.005 0.006 0.008 0.010)
for delay in "${delays[@]}"; do
    start_program "$home"
    if ! wait_for_window; then
        problems="$why"
        kill -KILL "$pid" 2> /dev/null
        break
    fi
    kill -TERM "$pid"
    sleep "$delay"
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    [ -z "$(temporaries_in "$home")" ] || left=$((left + 1))
done
if [ -z "$problems" ]; then
    start_program "$home"
    if wait_for_window && quit_with TERM; then
        [ -z "$(temporaries_in "$home")" ] && left_after="" || left_after="left $(temporaries_in "$home")"
        problems="$left_after"
        [ "$(settings_value "$home" filterState)" = "$defaults" ] || problems+="${problems:+$'\n'}saved a filterState other than the default"
    else
        problems="$why"
    fi
fi
report "a run after ${#delays[@]} SIGTERMs each followed by SIGKILL within 10 ms (a temporary file was left $left times)" "$problems"

[ "$failures" -eq 0 ] || { echo "FAIL: $failures rows"; exit 1; }
echo "PASS"
