#!/usr/bin/env bash
# A settings file as a corrupted disk, another program or a careless user leaves it. The program
# never crashes or hangs on one: a bad one it sets aside beside itself as
# Jittle.settings.bad-YYYYMMDD-HHMMSS (unchanged), says so in one line on stderr, starts with
# default settings and saves them on SIGTERM; a good one it keeps and reads. One table per kind:
#   HostileSettingsFile.sh PROGRAM filter-state|xml|file-type    (needs DISPLAY, e.g. under xvfb-run -a)
set -uo pipefail
program="$1"
table="$2"
source "$(dirname "$0")/StandaloneRun.sh"
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under xvfb-run -a"; exit 1; }

# Every planted document carries this property: in the saved settings it shows the file was read.
marker='<VALUE name="plantedMarker" val="planted"/>'
document() { printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>%s%s</PROPERTIES>\n' "$marker" "$1"; }
filter_state() { printf '<VALUE name="filterState" val="%s"/>' "$1"; }
nested() { # nested DEPTH: a property holding DEPTH elements, one inside the other
    printf '<VALUE name="deep">'
    printf '<a>%.0s' $(seq "$1")
    printf '</a>%.0s' $(seq "$1")
    printf '</VALUE>'
}
base64_of_length() { printf '%s.' "$1"; head -c $((($1 * 8 + 5) / 6)) /dev/zero | tr '\0' 'A'; }

# Rows: a description, what the report says is wrong ("kept" for a file that must be read and
# kept), and the commands that plant the file at $file ($elsewhere is a folder beside .config).
rows=()
row() { rows+=("$1" "$2" "$3"); }
case "$table" in
filter-state)
    row 'declares -1 bytes' 'has a filterState declaring a length of "-1"' \
        'document "$(filter_state -1.ABCD)" > "$file"'
    row 'declares -2147483648 bytes' 'has a filterState declaring a length of "-2147483648"' \
        'document "$(filter_state -2147483648.ABCD)" > "$file"'
    row 'declares 4294967295 bytes' 'has a filterState declaring 4294967295 bytes, more than 1048585' \
        'document "$(filter_state 4294967295.ABCD)" > "$file"'
    row 'declares one byte more than the largest state' \
        'has a filterState declaring 1048586 bytes, more than 1048585' \
        'document "$(filter_state "$(base64_of_length 1048586)")" > "$file"'
    row 'holds less data than it declares' 'has a filterState whose data is not the 12 bytes it declares' \
        'document "$(filter_state 12.ABCD)" > "$file"'
    row 'holds a character base64 never writes' 'has a filterState whose data is not the 3 bytes it declares' \
        'document "$(filter_state 3.AB/D)" > "$file"'
    row 'has no length' 'has a filterState with no length' 'document "$(filter_state ABCD)" > "$file"'
    row 'is the text of its element' 'has a filterState declaring a length of "-1"' \
        'document "<VALUE name=\"filterState\">-1.ABCD</VALUE>" > "$file"'
    row 'comes after a good one' 'has a filterState declaring a length of "-1"' \
        'document "$(filter_state "$defaults")$(filter_state -1.ABCD)" > "$file"'
    row 'is as a first run saves it' kept 'document "$(filter_state "$defaults")" > "$file"'
    row 'is empty' kept 'document "$(filter_state "")" > "$file"'
    row 'is absent' kept 'document "" > "$file"'
    row 'declares exactly the largest state' kept \
        'document "$(filter_state "$(base64_of_length 1048585)")" > "$file"'
    ;;
xml)
    row '100,000 levels deep' 'nests deeper than 32 levels' \
        '{ printf "<PROPERTIES>"; printf "<a>%.0s" $(seq 100000); } > "$file"'
    row '100,000 levels deep, every level closed' 'nests deeper than 32 levels' 'document "$(nested 99998)" > "$file"'
    row '33 levels deep' 'nests deeper than 32 levels' 'document "$(nested 31)" > "$file"'
    row '32 levels deep' kept 'document "$(nested 30)" > "$file"'
    row 'with a document type' 'declares a document type' \
        '{ echo "<!DOCTYPE PROPERTIES [<!ENTITY x \"y\">]>"; document ""; } > "$file"'
    row 'cut short' 'is cut short' 'document "$(filter_state "$defaults")" | head -c 300 > "$file"'
    row 'empty' 'is empty' ': > "$file"'
    row "in JUCE's binary format" 'is not XML' \
        'printf "PROP\x01\x00\x00\x00filterState\x00-1.ABCD\x00" > "$file"'
    row 'with another root element' 'is not a settings file' \
        'printf "<SETTINGS>%s</SETTINGS>" "$marker" > "$file"'
    row 'as a first run saves it' kept 'document "$(filter_state "$defaults")" > "$file"'
    ;;
file-type)
    row 'a FIFO' 'is a FIFO, not a file' 'mkfifo "$file"'
    row 'a folder' 'is a folder, not a file' 'mkdir "$file"'
    row 'a link to a FIFO' 'is a FIFO, not a file' 'mkfifo "$elsewhere/fifo" && ln -s "$elsewhere/fifo" "$file"'
    row 'a link to /dev/zero' 'is a device, not a file' 'ln -s /dev/zero "$file"'
    row 'a link to itself' 'cannot be examined (Too many levels of symbolic links)' 'ln -s "$file" "$file"'
    row 'larger than 4 MiB' 'is larger than 4194304 bytes' \
        'document "<!-- $(head -c 4194304 /dev/zero | tr "\0" x) -->" > "$file"'
    row 'a link to a good file' kept \
        'document "$(filter_state "$defaults")" > "$elsewhere/good" && ln -s "$elsewhere/good" "$file"'
    ;;
*)
    echo "FAIL: no table named '$table'"
    exit 1
    ;;
esac

# What was planted, to compare with what was set aside: the kind of thing and its content or target.
fingerprint() {
    local kind
    kind="$(stat -c %F "$1")"
    case "$kind" in
    "symbolic link") echo "$kind -> $(readlink "$1")" ;;
    "regular file" | "regular empty file") echo "$kind $(md5sum < "$1")" ;;
    *) echo "$kind" ;;
    esac
}

# check_row DESCRIPTION REASON PLANT: runs one row; prints nothing when it holds, else why not.
check_row() {
    local reason="$2" home file elsewhere planted aside report
    home="$(mktemp -d)"
    mkdir -p "$home/.config" "$home/elsewhere"
    file="$(settings_of "$home")"
    elsewhere="$home/elsewhere"
    eval "$3" || { echo "could not plant the file"; return; }
    planted="$(fingerprint "$file")"

    start_program "$home"
    if ! wait_for_window; then
        echo "$why"
        kill -KILL "$pid" 2> /dev/null
        rm -rf "$home"
        return
    fi
    report="$(own_lines "$home")"
    aside="$(cd "$home/.config" && ls -d Jittle.settings.bad-* 2> /dev/null)"

    if [ "$reason" = kept ]; then
        [ -z "$report" ] || echo "reported: $report"
        [ -z "$aside" ] || echo "set aside as $aside"
    else
        if [[ ! "$aside" =~ ^Jittle\.settings\.bad-[0-9]{8}-[0-9]{6}$ ]]; then
            echo "set aside as '$aside', expected one Jittle.settings.bad-YYYYMMDD-HHMMSS"
        else
            [ "$(fingerprint "$home/.config/$aside")" = "$planted" ] ||
                echo "$aside is $(fingerprint "$home/.config/$aside"), planted was $planted"
            local expected="jittle: $file $reason; set aside as $aside, starting with default settings"
            [ "$report" = "$expected" ] || echo "reported '$report', expected '$expected'"
        fi
    fi

    if ! quit_with TERM; then
        echo "$why"
    elif [ ! -f "$file" ] || [ -L "$file" ]; then
        echo "no settings file saved"
    else
        [ "$(settings_value "$home" filterState)" = "$defaults" ] || echo "saved a filterState other than the default"
        local read_it=no
        grep -q 'name="plantedMarker"' "$file" && read_it=yes
        [ "$reason" = kept ] && [ "$read_it" = no ] && echo "did not read the file"
        [ "$reason" != kept ] && [ "$read_it" = yes ] && echo "read the bad file"
    fi
    [ -z "$(temporaries_in "$home")" ] || echo "left $(temporaries_in "$home")"
    rm -rf "$home"
}

defaults="$(default_filter_state)" || { echo "FAIL: a first run with no settings file: $why"; exit 1; }

failures=0
for ((i = 0; i < ${#rows[@]}; i += 3)); do
    description="${rows[i]}"
    problems="$(check_row "$description" "${rows[i + 1]}" "${rows[i + 2]}")"
    if [ -z "$problems" ]; then
        echo "ok:   $table: $description"
    else
        failures=$((failures + 1))
        echo "FAIL: $table: $description"
        sed 's/^/        /' <<< "$problems"
    fi
done
[ "$failures" -eq 0 ] || { echo "FAIL: $failures of $((${#rows[@]} / 3)) rows"; exit 1; }
echo "PASS: $table, $((${#rows[@]} / 3)) rows"
