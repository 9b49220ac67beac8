# Shared by the standalone program's table tests (sourced, not run): start the program with a home
# folder of its own, wait for its window and for its exit, read its settings file. Each function
# returns non-zero and leaves one line in $why when what it waits for does not happen.
#   needs: $program (the program), DISPLAY (e.g. under xvfb-run -a)

settings_of() { echo "$1/.config/Jittle.settings"; }

# start_program HOME [LAUNCHER...]: runs LAUNCHER... PROGRAM with HOME as its home folder, SIGINT and
# SIGHUP at their default action (a script's background job would start with SIGINT ignored) and
# its output in HOME/stdout.log and HOME/stderr.log; sets $pid.
start_program() {
    local home="$1"
    shift
    HOME="$home" env --default-signal=INT,HUP "$@" "$program" > "$home/stdout.log" 2> "$home/stderr.log" &
    pid=$!
}

# describe_end: waits for the program that has ended and prints how it ended; call it once.
describe_end() {
    wait "$pid"
    local status=$?
    if [ "$status" -gt 128 ]; then
        echo "killed by SIG$(kill -l $((status - 128)))"
    else
        echo "exit status $status"
    fi
}

# wait_for_window: waits until this program's own window named Jittle (by its _NET_WM_PID) is shown.
wait_for_window() {
    local window
    for _ in $(seq 1 150); do
        if ! kill -0 "$pid" 2> /dev/null; then
            why="ended before showing its window: $(describe_end)"
            return 1
        fi
        for window in $(xwininfo -root -tree | grep '"Jittle"' | awk '{print $1}'); do
            xprop -id "$window" _NET_WM_PID 2> /dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $pid" &&
                xwininfo -id "$window" 2> /dev/null | grep -q "Map State: IsViewable" && return 0
        done
        sleep 0.2
    done
    why="no viewable window named Jittle within 30 s"
    return 1
}

# wait_for_handler SIGNAL: waits until the program itself (not the shell that starts it) catches
# SIGNAL: its bit in SigCgt of /proc/PID/status.
wait_for_handler() {
    local number mask
    number="$(kill -l "$1")"
    for _ in $(seq 1 2000); do
        [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$program")" ] || { sleep 0.005; continue; }
        mask="$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2> /dev/null)"
        if [ -z "$mask" ]; then
            why="ended before catching SIG$1: $(describe_end)"
            return 1
        fi
        [ $(((0x$mask >> (number - 1)) & 1)) -eq 1 ] && return 0
        sleep 0.005
    done
    why="never caught SIG$1 within 10 s"
    return 1
}

# wait_for_exit SECONDS: waits for the program to end with status 0.
wait_for_exit() {
    local ended
    for _ in $(seq 1 $(($1 * 10))); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2> /dev/null; then
        kill -KILL "$pid" 2> /dev/null
        wait "$pid" 2> /dev/null
        why="still running $1 s later"
        return 1
    fi
    ended="$(describe_end)"
    [ "$ended" = "exit status 0" ] || { why="$ended, expected exit status 0"; return 1; }
}

# quit_with SIGNAL: sends SIGNAL and waits for a clean exit.
quit_with() {
    kill -"$1" "$pid"
    wait_for_exit 10 || { why="after SIG$1: $why"; return 1; }
}

# settings_value HOME NAME: the value of one property in the saved settings file.
settings_value() {
    sed -n "s/.*<VALUE name=\"$2\" val=\"\([^\"]*\)\".*/\1/p" "$(settings_of "$1")"
}

# The program's own lines on stderr (JACK and ALSA write theirs there too).
own_lines() { grep '^jittle: ' "$1/stderr.log"; }

temporaries_in() { find "$1/.config" -maxdepth 1 -name 'Jittle_temp*.settings' -type f -printf '%f\n' 2> /dev/null; }

# default_filter_state: the plug-in's state as a first run with no settings file saves it.
default_filter_state() {
    local home
    home="$(mktemp -d)"
    start_program "$home" && wait_for_window && quit_with TERM && settings_value "$home" filterState
    local ok=$?
    rm -rf "$home"
    return $ok
}
