#!/usr/bin/env bash
# scripts/validate.sh on a machine without the validators: one "skipped" line and exit 0, whatever
# the bundle; with a validator present but no bundle, it refuses with exit 2.
#   ValidateSkips.sh VALIDATE_SCRIPT
set -uo pipefail
script="$1"
empty="$(mktemp -d)"
trap 'rm -rf "$empty"' EXIT

output="$(env -u VALIDATOR -u PLUGINVAL JITTLE_VALIDATION_TOOLS="$empty" bash "$script" "$empty/Missing.vst3" 2>&1)"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit $status without validators: $output"; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: more than one line: $output"; exit 1; }
[[ "$output" == *skipped* ]] || { echo "FAIL: no skipped line: $output"; exit 1; }

# A stand-in validator that would pass anything: the script must still refuse a missing bundle.
printf '#!/bin/sh\nexit 0\n' > "$empty/validator"
chmod +x "$empty/validator"
output="$(env -u PLUGINVAL JITTLE_VALIDATION_TOOLS="$empty" bash "$script" "$empty/Missing.vst3" 2>&1)"
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: exit $status for a missing bundle, expected 2: $output"; exit 1; }
echo "PASS"
