#!/usr/bin/env bash
# A bad settings file in a folder the user cannot write to cannot be set aside, and JUCE must not
# read it: the program says so in one line on stderr, leaves the file as it was and exits 1 at once,
# before opening a window. As root the program runs as "nobody", whom the folder's mode does stop.
#   UnmovableSettingsFile.sh PROGRAM
set -uo pipefail
program="$1"
source "$(dirname "$0")/StandaloneRun.sh"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# Rows: a description, what the report says is wrong, the commands that plant the file at $file.
rows=(
    'declaring -1 bytes' 'has a filterState declaring a length of "-1"'
    'printf "<PROPERTIES><VALUE name=\"filterState\" val=\"-1.ABCD\"/></PROPERTIES>" > "$file"'
    '100,000 levels deep' 'nests deeper than 32 levels'
    '{ printf "<PROPERTIES>"; printf "<a>%.0s" $(seq 100000); } > "$file"'
    'a FIFO' 'is a FIFO, not a file' 'mkfifo "$file"'
)

# folder_and_file HOME FILE: the settings folder's listing and the file's content (a FIFO's is not
# read: that would wait for a writer).
folder_and_file() {
    ls -lA --time-style=full-iso "$1/.config"
    [ -f "$2" ] && md5sum < "$2"
}

check_row() {
    local reason="$2" home file before expected why=""
    home="$(mktemp -d)"
    mkdir -p "$home/.config"
    file="$(settings_of "$home")"
    eval "$3" || { echo "could not plant the file"; return; }
    [ ${#as_user[@]} -eq 0 ] || chown -R nobody "$home"
    chmod 555 "$home/.config"
    before="$(folder_and_file "$home" "$file")"

    start_program "$home" "${as_user[@]}"
    wait_for_exit 10 && echo "exit status 0, expected 1"
    [[ "$why" == "exit status 1, expected exit status 0" ]] || echo "$why"
    expected="jittle: $file $reason and cannot be set aside (Permission denied); move it away and start again"
    [ "$(own_lines "$home")" = "$expected" ] || echo "reported '$(own_lines "$home")', expected '$expected'"
    [ "$(folder_and_file "$home" "$file")" = "$before" ] ||
        echo "the folder or the file changed"
    chmod 755 "$home/.config"
    rm -rf "$home"
}

failures=0
for ((i = 0; i < ${#rows[@]}; i += 3)); do
    problems="$(check_row "${rows[i]}" "${rows[i + 1]}" "${rows[i + 2]}")"
    if [ -z "$problems" ]; then
        echo "ok:   ${rows[i]}"
    else
        failures=$((failures + 1))
        echo "FAIL: ${rows[i]}"
        sed 's/^/        /' <<< "$problems"
    fi
done
[ "$failures" -eq 0 ] || { echo "FAIL: $failures of $((${#rows[@]} / 3)) rows"; exit 1; }
echo "PASS: $((${#rows[@]} / 3)) rows"
